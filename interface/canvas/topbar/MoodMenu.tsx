import type { AppState } from "../../state/appState";
import { shallowEqual } from "../../state/equality";
import { chooseMood, toggleMoodMenu } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { useMenuKeys } from "../useMenuKeys";
import { moodEntries, type MoodEntry } from "./entries";

const selectOpen = ({ view }: AppState) => view.popups.moodMenu;
const selectEntries = ({ workspace }: AppState) => moodEntries(workspace.moodOptions, workspace.moodId);
const sameMoodEntries = (a: MoodEntry[], b: MoodEntry[]) =>
  a.length === b.length && a.every((entry, index) => shallowEqual(entry, b[index]));

/** The mood switcher: its trigger names the current mood; the menu lists every mood. */
export function MoodMenu() {
  const store = useStore();
  const open = useAppState(selectOpen);
  const entries = useAppState(selectEntries, sameMoodEntries);
  const toggle = () => store.update(toggleMoodMenu);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });
  const current = entries.find((entry) => entry.current);

  return (
    <div className="mood-menu" data-popup-boundary="">
      <button type="button" className="header-trigger mood-trigger" onClick={toggle} {...triggerProps}>
        <span className="mood-swatch" aria-hidden="true" />
        <span className="header-trigger-label">Mood</span>
        <strong className="header-trigger-name">{current?.label}</strong>
        <span className="header-trigger-chevron" aria-hidden="true">
          ⌄
        </span>
      </button>
      {open && (
        <div className="header-menu mood-options" role="menu" aria-label="Moods" {...menuProps}>
          {entries.map((entry) => (
            <button
              key={entry.id}
              type="button"
              role="menuitemradio"
              aria-checked={entry.current}
              className={entry.current ? "header-menu-row is-active" : "header-menu-row"}
              onClick={() => store.update((state) => chooseMood(state, entry.id))}
            >
              <span className={`mood-dot mood-dot-${entry.id}`} aria-hidden="true" />
              <span className="mood-option-label">{entry.label}</span>
              {entry.current && (
                <span className="header-menu-mark" aria-hidden="true">
                  ✓
                </span>
              )}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
