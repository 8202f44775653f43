import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { moveCard } from "../canvas/layoutState";
import { initialViewState } from "./appState";
import { selectCard } from "./cards";
import { sameEntries, shallowEqual } from "./equality";
import { createAppStore, nextSlice } from "./store";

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

  it.each<[string, "newer" | "unreadable", string]>([
    ["a record of a newer version", "newer", "This Workspace Was Saved By A Newer Nestglow. Changes Are Not Saved Here."],
    [
      "unreadable text that could not be copied aside",
      "unreadable",
      "The Saved Workspace Could Not Be Read Or Copied Aside. Changes Are Not Saved Here.",
    ],
  ])("never writes over %s: not at start, not after a change, not on Save Now, and says so", (_case, keepStored, status) => {
    const write = vi.fn();
    const store = createAppStore(
      { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") },
      { write, keepStored },
    );
    expect(store.getState().view.workspaceStatus).toBe(status);
    vi.advanceTimersByTime(1000);
    store.update((state) => moveCard(state, "focus", { x: 1, y: 1 }));
    vi.advanceTimersByTime(1000);
    store.flush();
    expect(store.saveNow()).toBe(false);
    expect(write).not.toHaveBeenCalled();
    expect(store.getState().workspace.positions.focus).toEqual({ x: 1, y: 1 });
    expect(store.getState().view.workspaceStatus).toBe(status);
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

describe("slices of the state", () => {
  const state = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
  const selectFocus = (current: typeof state) => ({ position: current.workspace.positions.focus, selected: current.view.selectedGroupId });

  it("hands back the held slice for the same state without selecting again", () => {
    const select = vi.fn(selectFocus);
    const held = nextSlice(null, state, select, shallowEqual);
    expect(nextSlice(held, state, select, shallowEqual)).toBe(held);
    expect(select).toHaveBeenCalledTimes(1);
  });

  it("keeps the held value while an unrelated part of the state changes", () => {
    const held = nextSlice(null, state, selectFocus, shallowEqual);
    const next = nextSlice(held, moveCard(state, "tools", { x: 9, y: 9 }), selectFocus, shallowEqual);
    expect(next.value).toBe(held.value);
  });

  it("hands out a new value once the slice changes", () => {
    const held = nextSlice(null, state, selectFocus, shallowEqual);
    const next = nextSlice(held, moveCard(state, "focus", { x: 9, y: 9 }), selectFocus, shallowEqual);
    expect(next.value).not.toBe(held.value);
    expect(next.value.position).toEqual({ x: 9, y: 9 });
  });

  it.each<[string, unknown, unknown, boolean]>([
    ["same fields, same values", { a: 1, b: "x" }, { a: 1, b: "x" }, true],
    ["one value differs", { a: 1, b: "x" }, { a: 1, b: "y" }, false],
    ["a field more", { a: 1 }, { a: 1, b: undefined }, false],
    ["nested objects compared by identity", { a: { x: 1 } }, { a: { x: 1 } }, false],
    ["primitives", 3, 3, true],
  ])("shallowEqual: %s", (_case, a, b, equal) => {
    expect(shallowEqual(a, b)).toBe(equal);
  });

  it.each<[string, unknown[], unknown[], boolean]>([
    ["same entries", [1, 2], [1, 2], true],
    ["other order", [1, 2], [2, 1], false],
    ["other length", [1], [1, 2], false],
  ])("sameEntries: %s", (_case, a, b, equal) => {
    expect(sameEntries(a, b)).toBe(equal);
  });
});
