import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { moveCard } from "../canvas/layoutState";
import { initialViewState, selectCard } from "./appState";
import { createAppStore } from "./store";

const windowSize = { width: 1440, height: 900 };

function storeWith(write: (text: string) => void) {
  return createAppStore(
    { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") },
    { write },
  );
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("app store", () => {
  it("writes the normalised record once, 180 ms after start-up", () => {
    const writes: string[] = [];
    const store = storeWith((text) => writes.push(text));
    vi.advanceTimersByTime(179);
    expect(writes).toHaveLength(0);
    vi.advanceTimersByTime(1);
    expect(writes).toHaveLength(1);
    expect(JSON.parse(writes[0]).version).toBe(1);
    expect(store.getState().view.workspaceStatus).toBe("Autosaved Locally");
  });

  it("saves a burst of moves once, with the current desktop holding the last position", () => {
    const writes: string[] = [];
    const store = storeWith((text) => writes.push(text));
    vi.advanceTimersByTime(200);
    for (const x of [10, 20, 30]) {
      store.update((state) => moveCard(state, "focus", { x, y: 5 }));
      vi.advanceTimersByTime(100);
    }
    vi.advanceTimersByTime(100);
    expect(writes).toHaveLength(2);
    const record = JSON.parse(writes[1]);
    expect(record.positions.focus).toEqual({ x: 30, y: 5 });
    expect(record.desktopOptions.find((desktop: { id: string }) => desktop.id === "desktop-1").positions.focus).toEqual({ x: 30, y: 5 });
  });

  it("does not save for a change of view state alone", () => {
    const write = vi.fn();
    const store = storeWith(write);
    vi.advanceTimersByTime(200);
    store.update((state) => selectCard(state, "tools"));
    vi.advanceTimersByTime(1000);
    expect(write).toHaveBeenCalledTimes(1);
  });

  it("reports a refused write in the status line and tries again on the next change", () => {
    const write = vi.fn(() => {
      throw new Error("QuotaExceededError");
    });
    const store = storeWith(write);
    vi.advanceTimersByTime(200);
    expect(store.getState().view.workspaceStatus).toBe("Autosave Needs Browser Storage Permission");
    store.update((state) => moveCard(state, "focus", { x: 1, y: 1 }));
    vi.advanceTimersByTime(200);
    expect(write).toHaveBeenCalledTimes(2);
  });

  it("flush writes a waiting change at once", () => {
    const write = vi.fn();
    const store = storeWith(write);
    store.flush();
    expect(write).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(1000);
    expect(write).toHaveBeenCalledTimes(1);
  });
});
