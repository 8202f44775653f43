import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { focusRemainingSeconds } from "../model/focus";
import { normaliseWorkspace, type FocusSession } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { COMPANION_STATUS_FIRST } from "./companionPopout";
import { snapshotRestored } from "./backups";
import { pauseFocusSession, resetFocusSession, startFocusClock, startFocusSession } from "./focus";
import { createAppStore, type AppStore } from "./store";

const T0 = 1_750_000_000_000;
const windowSize = { width: 1440, height: 900 };
const noAutosaveTimers = { setTimeout: () => 0, clearTimeout: () => {} };

let stopClock: (() => void) | null = null;

beforeEach(() => {
  vi.useFakeTimers({ now: T0 });
});

afterEach(() => {
  stopClock?.();
  stopClock = null;
  vi.useRealTimers();
});

/** A store loaded from `stored` at the fake now, with the focus clock running on it. */
function loadedStore(stored: Record<string, unknown> = {}): AppStore {
  const state: AppState = {
    workspace: normaliseWorkspace({ version: 1, ...stored }, { nowMs: Date.now(), windowSize }),
    view: initialViewState(windowSize, ""),
  };
  const store = createAppStore(state, { write: () => {}, timers: noAutosaveTimers });
  stopClock = startFocusClock(store);
  return store;
}

const act = (store: AppStore, change: (state: AppState, nowMs: number) => AppState) => store.update((state) => change(state, Date.now()));

function timer(store: AppStore) {
  const { workspace, view } = store.getState();
  return {
    session: workspace.focusSession,
    left: focusRemainingSeconds(workspace.focusSession, view.focus.nowMs),
    status: view.companion.status,
  };
}

const stopped = (remainingSeconds: number): FocusSession => ({ active: false, endsAt: null, remainingSeconds });

describe("starting, pausing and resuming", () => {
  it("starts 25 minutes in the focus mood and says so", () => {
    const store = loadedStore({ moodId: "night" });
    act(store, startFocusSession);
    expect(timer(store)).toEqual({
      session: { active: true, endsAt: T0 + 1_500_000, remainingSeconds: 1500 },
      left: 1500,
      status: "Moxi Started A 25 Minute Focus Session.",
    });
    expect(store.getState().workspace.moodId).toBe("focus");
  });

  it("pausing at 10:00.4 left keeps 601 seconds, and resuming announces 11 minutes", () => {
    const store = loadedStore();
    act(store, startFocusSession);
    vi.advanceTimersByTime(1_500_000 - 600_400);
    expect(timer(store).left).toBe(601);

    act(store, pauseFocusSession);
    expect(timer(store)).toEqual({ session: stopped(601), left: 601, status: "Moxi Paused Your Focus Session." });

    vi.advanceTimersByTime(60_000);
    act(store, startFocusSession);
    expect(timer(store)).toEqual({
      session: { active: true, endsAt: Date.now() + 601_000, remainingSeconds: 601 },
      left: 601,
      status: "Moxi Started A 11 Minute Focus Session.",
    });
  });

  it("starting while running starts again from the time left and says so again", () => {
    const store = loadedStore();
    act(store, startFocusSession);
    vi.advanceTimersByTime(1_500_000 - 600_400);
    store.update((state) => ({ ...state, view: { ...state.view, companion: { ...state.view.companion, status: "Local Reply Ready" } } }));
    act(store, startFocusSession);
    const { session, status } = timer(store);
    expect(session.endsAt! - (T0 + 1_500_000)).toBe(600);
    expect(status).toBe("Moxi Started A 11 Minute Focus Session.");
  });

  it("reports with the companion's own name", () => {
    const store = loadedStore({ companionSettings: { name: "Tide" } });
    act(store, startFocusSession);
    act(store, pauseFocusSession);
    expect(timer(store).status).toBe("Tide Paused Your Focus Session.");
  });
});

describe("reset and completion", () => {
  it("reset stops a running session at a full 25 minutes", () => {
    const store = loadedStore();
    act(store, startFocusSession);
    vi.advanceTimersByTime(5_000);
    store.update(resetFocusSession);
    expect(timer(store)).toEqual({ session: stopped(1500), left: 1500, status: "Moxi Reset The Focus Timer." });
  });

  it("completes on the tick that reaches the end, with nothing open, then stops ticking", () => {
    const store = loadedStore();
    act(store, startFocusSession);
    vi.advanceTimersByTime(1_499_000);
    expect(timer(store).session.active).toBe(true);
    expect(timer(store).left).toBe(1);

    vi.advanceTimersByTime(1_000);
    expect(timer(store)).toEqual({ session: stopped(0), left: 0, status: "Moxi Marked Your Focus Session Complete." });
    expect(vi.getTimerCount()).toBe(0);
  });

  it("starting after completion runs a full 25 minutes", () => {
    const store = loadedStore({ focusSession: stopped(0) });
    act(store, startFocusSession);
    expect(timer(store).session).toEqual({ active: true, endsAt: T0 + 1_500_000, remainingSeconds: 1500 });
    expect(timer(store).status).toBe("Moxi Started A 25 Minute Focus Session.");
  });
});

describe("the one-second clock", () => {
  it("runs only while a session runs", () => {
    const store = loadedStore();
    expect(vi.getTimerCount()).toBe(0);
    act(store, startFocusSession);
    expect(vi.getTimerCount()).toBe(1);
    act(store, startFocusSession);
    expect(vi.getTimerCount()).toBe(1);
    act(store, pauseFocusSession);
    expect(vi.getTimerCount()).toBe(0);
  });

  it("a session whose end passed while closed loads stopped with its started length, and nothing is said", () => {
    const store = loadedStore({ focusSession: { active: true, endsAt: T0 - 60_000, remainingSeconds: 1500 } });
    vi.advanceTimersByTime(5_000);
    expect(timer(store)).toEqual({ session: stopped(1500), left: 1500, status: COMPANION_STATUS_FIRST });
    expect(vi.getTimerCount()).toBe(0);
  });

  it("a session still running at start goes on ticking from its stored end", () => {
    const store = loadedStore({ focusSession: { active: true, endsAt: T0 + 90_500, remainingSeconds: 1500 } });
    expect(timer(store).left).toBe(91);
    vi.advanceTimersByTime(90_000);
    expect(timer(store).left).toBe(1);
    vi.advanceTimersByTime(1_000);
    expect(timer(store).status).toBe("Moxi Marked Your Focus Session Complete.");
  });
});

describe("restoring a snapshot", () => {
  const restoredAt = T0 + 5_000;
  const snapshot = (focusSession: FocusSession) => ({ id: "1", label: "Snapshot One", createdAt: "", data: { focusSession } });

  it.each<[string, FocusSession, FocusSession, number, string]>([
    [
      "a running session whose end has passed completes at once",
      { active: true, endsAt: T0 + 1_000, remainingSeconds: 1500 },
      stopped(0),
      0,
      "Moxi Marked Your Focus Session Complete.",
    ],
    [
      "a running session with time left goes on",
      { active: true, endsAt: T0 + 300_000, remainingSeconds: 1500 },
      { active: true, endsAt: T0 + 300_000, remainingSeconds: 1500 },
      295,
      COMPANION_STATUS_FIRST,
    ],
    ["a paused session stays paused", stopped(42), stopped(42), 42, COMPANION_STATUS_FIRST],
  ])("%s", (_case, restored, session, left, status) => {
    const store = loadedStore({ focusSession: stopped(900) });
    store.update((state) => snapshotRestored(state, snapshot(restored), restoredAt));
    expect(timer(store)).toEqual({ session, left, status });
    expect(store.getState().view.curatorNote).toBe("Restored Snapshot One.");
  });
});
