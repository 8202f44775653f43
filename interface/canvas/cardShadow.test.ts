// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "../state/appState";
import type { AppState } from "../state/types";
import { selectCardSlice, shadowImageOf } from "./CardView";
import { resizeCard, setResizing } from "./layoutState";

// Drawing a card's shadow bitmap takes tens of milliseconds in a software-painted window; a card being resized must
// not draw one for every size it passes through, and must take one for the size it is let go at.

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = {
  workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
  view: initialViewState(windowSize, ""),
};
let drawn: string[];

beforeEach(() => {
  drawn = [];
  const context = { beginPath() {}, roundRect() {}, fill() {} };
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(() => context as unknown as CanvasRenderingContext2D);
  vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockImplementation(function (this: HTMLCanvasElement) {
    drawn.push(`${this.width}x${this.height}`);
    return `data:image/png;base64,${this.width}x${this.height}`;
  });
  document.documentElement.style.setProperty("--card-soft-shadow", "#00000024");
});

afterEach(() => {
  vi.restoreAllMocks();
  document.documentElement.style.removeProperty("--card-soft-shadow");
});

describe("a card's shadow bitmap while it is resized", () => {
  const position = fresh.workspace.positions.tools;
  const resizeThrough = (widths: number[], height: number) => {
    let state = setResizing(fresh, "tools");
    const during = widths.map((width) => {
      state = resizeCard(state, "tools", { width, height }, position);
      return shadowImageOf(selectCardSlice(state, "tools"), "soft");
    });
    return { during, letGo: shadowImageOf(selectCardSlice(setResizing(state, null), "tools"), "soft") };
  };

  it("keeps a small card's box shadow through the resize and draws the size it is let go at once", () => {
    const { during, letGo } = resizeThrough([1.1, 1.3, 1.5, 1.7], 0.4);
    expect(during).toEqual([null, null, null, null]);
    expect(letGo?.stretched).toBe(false);
    expect(drawn).toEqual([letGo?.image.replace("data:image/png;base64,", "")]);
  });

  it("keeps a large card's one stretched bitmap through the resize, drawn once", () => {
    const { during, letGo } = resizeThrough([2.6, 2.8, 3.0, 3.2], 1.4);
    expect(new Set([...during, letGo].map((shadow) => shadow?.image)).size).toBe(1);
    expect(letGo?.stretched).toBe(true);
    expect(drawn.length).toBeLessThanOrEqual(1);
  });

  it("keeps the other cards' bitmaps while one is resized", () => {
    expect(shadowImageOf(selectCardSlice(setResizing(fresh, "tools"), "focus"), "soft")).not.toBeNull();
  });
});
