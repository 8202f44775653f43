// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { AT_REST_CLASS, markWindowAtRest } from "./windowAttention";

const atRest = () => document.documentElement.classList.contains(AT_REST_CLASS);

function pageState({ hidden, focused }: { hidden: boolean; focused: boolean }) {
  vi.spyOn(document, "visibilityState", "get").mockReturnValue(hidden ? "hidden" : "visible");
  vi.spyOn(document, "hasFocus").mockReturnValue(focused);
}

describe("window at rest", () => {
  let stop: (() => void) | undefined;
  afterEach(() => {
    stop?.();
    stop = undefined;
    vi.restoreAllMocks();
  });

  it.each([
    { hidden: false, focused: true, expected: false },
    { hidden: false, focused: false, expected: true },
    { hidden: true, focused: true, expected: true },
    { hidden: true, focused: false, expected: true },
  ])("starts at rest $expected when hidden $hidden and focused $focused", ({ hidden, focused, expected }) => {
    pageState({ hidden, focused });
    stop = markWindowAtRest();
    expect(atRest()).toBe(expected);
  });

  it("follows focus and visibility changes and forgets them once stopped", () => {
    pageState({ hidden: false, focused: true });
    stop = markWindowAtRest();
    expect(atRest()).toBe(false);

    pageState({ hidden: false, focused: false });
    window.dispatchEvent(new Event("blur"));
    expect(atRest()).toBe(true);

    pageState({ hidden: false, focused: true });
    window.dispatchEvent(new Event("focus"));
    expect(atRest()).toBe(false);

    pageState({ hidden: true, focused: true });
    document.dispatchEvent(new Event("visibilitychange"));
    expect(atRest()).toBe(true);

    stop();
    stop = undefined;
    expect(atRest()).toBe(false);
    pageState({ hidden: true, focused: false });
    window.dispatchEvent(new Event("blur"));
    expect(atRest()).toBe(false);
  });
});
