import { focusRemainingSeconds, focusTimeText, isFocusRunning } from "../model/focus";
import type { AppState } from "../state/types";
import { pauseFocusSession, resetFocusSession, startFocusSession } from "../state/focus";
import { useAppState, useStore } from "../state/store";

const selectFocus = ({ workspace, view }: AppState) => ({
  running: isFocusRunning(workspace.focusSession),
  remaining: focusRemainingSeconds(workspace.focusSession, view.focus.nowMs),
});

/** The focus timer in the companion's drawer: its state line, the time left, and its buttons. */
export function FocusControls() {
  const store = useStore();
  const { running, remaining } = useAppState(selectFocus);
  const line = running ? "Moxi Is Protecting Your Time" : remaining === 0 ? "Ready For A Fresh 25 Minutes" : "Paused On This Device";

  return (
    <section className={running ? "moxi-focus-session is-running" : "moxi-focus-session"} aria-label="Focus session controls">
      <div className="focus-session-heading">
        <strong>Focus Session</strong>
        <small>{line}</small>
      </div>
      <span className="focus-session-time" role="timer">
        {focusTimeText(remaining)}
      </span>
      <div className="focus-session-actions">
        {running ? (
          <button type="button" onClick={() => store.update((state) => pauseFocusSession(state, Date.now()))}>
            Pause
          </button>
        ) : (
          <button type="button" onClick={() => store.update((state) => startFocusSession(state, Date.now()))}>
            {remaining === 0 ? "Start 25 Min" : "Resume"}
          </button>
        )}
        <button type="button" onClick={() => store.update(resetFocusSession)}>
          Reset
        </button>
      </div>
    </section>
  );
}
