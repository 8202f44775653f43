// The focus timer's actions on the live state, and its one-second clock. Every action reports
// in the companion status line; the time shown follows the focus slice's `nowMs`, refreshed by the clock.

import { companionName } from "../model/topBarEntries";
import { completedFocus, FOCUS_MOOD_ID, focusMessages, isFocusDue, isFocusRunning, pausedFocus, startedFocus } from "../model/focus";
import { idleFocusSession, type FocusSession } from "../model/workspace";
import { withView, withWorkspace } from "./change";
import { setCompanionStatus } from "./companionPopout";
import type { AppStore } from "./store";
import type { AppState, FocusView } from "./types";

const TICK_MS = 1000;

export function initialFocusView(nowMs: number): FocusView {
  return { nowMs };
}

function setFocusNow(state: AppState, nowMs: number): AppState {
  return state.view.focus.nowMs === nowMs ? state : withView(state, { focus: { nowMs } });
}

function nameOf(state: AppState): string {
  return companionName(state.workspace.companionSettings);
}

function focusChanged(state: AppState, focusSession: FocusSession, companionStatus: string, nowMs: number): AppState {
  return setCompanionStatus(setFocusNow(withWorkspace(state, { focusSession }), nowMs), companionStatus);
}

/** Starts (or, while running, starts again from) the time left and switches to the focus mood. */
export function startFocusSession(state: AppState, nowMs: number): AppState {
  const { session, minutes } = startedFocus(state.workspace.focusSession, nowMs);
  const started = focusChanged(state, session, focusMessages.started(nameOf(state), minutes), nowMs);
  return withWorkspace(started, { moodId: FOCUS_MOOD_ID });
}

export function pauseFocusSession(state: AppState, nowMs: number): AppState {
  return focusChanged(state, pausedFocus(state.workspace.focusSession, nowMs), focusMessages.paused(nameOf(state)), nowMs);
}

export function resetFocusSession(state: AppState): AppState {
  return focusChanged(state, idleFocusSession(), focusMessages.reset(nameOf(state)), state.view.focus.nowMs);
}

/** Moves the timer's clock to now; a running session whose time is up completes. */
export function refreshFocusClock(state: AppState, nowMs: number): AppState {
  if (isFocusDue(state.workspace.focusSession, nowMs)) {
    return focusChanged(state, completedFocus(), focusMessages.completed(nameOf(state)), nowMs);
  }
  return setFocusNow(state, nowMs);
}

/**
 * Keeps a one-second timer running exactly while a focus session runs, each tick refreshing the
 * timer's clock. Returns the function that stops it.
 */
export function startFocusClock(store: AppStore): () => void {
  let timer: ReturnType<typeof setInterval> | null = null;
  const tick = () => store.update((state) => refreshFocusClock(state, Date.now()));
  const follow = () => {
    const running = isFocusRunning(store.getState().workspace.focusSession);
    if (running && timer === null) {
      timer = setInterval(tick, TICK_MS);
    } else if (!running && timer !== null) {
      clearInterval(timer);
      timer = null;
    }
  };
  const unsubscribe = store.subscribe(follow);
  follow();
  return () => {
    unsubscribe();
    if (timer !== null) clearInterval(timer);
  };
}
