import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState, setWindowSize } from "./appState";
import type { AppState } from "./types";
import { accentColor, draggedCorner, movePanel, panelStyle, resetPanelPosition, setPanelAccent, toggleCustomizer } from "./floatingPanels";
import { closeAllPopups } from "./popups";

const windowSize = { width: 1440, height: 900 };

function freshState(): AppState {
  return { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
}

describe("dragging a panel", () => {
  it.each<[string, { x: number; y: number }, { x: number; y: number }, { width: number; height: number }, { x: number; y: number }]>([
    ["inside the window", { x: 500, y: 300 }, { x: 40, y: 10 }, windowSize, { x: 460, y: 290 }],
    ["past the left and top edges", { x: -200, y: -50 }, { x: 40, y: 10 }, windowSize, { x: 8, y: 8 }],
    ["past the right and bottom edges", { x: 3000, y: 2000 }, { x: 40, y: 10 }, windowSize, { x: 1280, y: 828 }],
    ["in a window narrower than the reachable part", { x: 300, y: 300 }, { x: 0, y: 0 }, { width: 120, height: 60 }, { x: 8, y: 8 }],
  ])("%s", (_case, pointer, offset, size, corner) => {
    expect(draggedCorner(pointer, offset, size)).toEqual(corner);
  });

  it("saves the new corner and returns the same state when it does not change", () => {
    const moved = movePanel(freshState(), "library", { x: 8, y: 40 });
    expect(moved.workspace.floatingPanelPositions.library).toEqual({ x: 8, y: 40 });
    expect(movePanel(moved, "library", { x: 8, y: 40 })).toBe(moved);
  });
});

describe("customizing a panel", () => {
  it("sends a panel back to its default place for the window's current size", () => {
    const shrunk = setWindowSize(movePanel(freshState(), "obsidian", { x: 1300, y: 700 }), { width: 1000, height: 700 });
    expect(resetPanelPosition(shrunk, "obsidian").workspace.floatingPanelPositions.obsidian).toEqual({ x: 610, y: 92 });
    expect(resetPanelPosition(shrunk, "library").workspace.floatingPanelPositions.library).toEqual({ x: 556, y: 92 });
  });

  it("sets a panel's accent and leaves the others", () => {
    const next = setPanelAccent(freshState(), "library", "gold");
    expect(next.workspace.floatingPanelAccents).toMatchObject({ library: "gold", obsidian: "violet", suno: "gold" });
  });

  it.each<[string, (state: AppState) => AppState, string | null]>([
    ["opening the library's", (s) => toggleCustomizer(s, "library"), "library"],
    ["opening it again closes it", (s) => toggleCustomizer(toggleCustomizer(s, "library"), "library"), null],
    ["opening the library's closes the studio's", (s) => toggleCustomizer(toggleCustomizer(s, "suno"), "library"), "library"],
    ["closing every popup closes it", (s) => closeAllPopups(toggleCustomizer(s, "library")), null],
  ])("customizer: %s", (_case, change, open) => {
    expect(change(freshState()).view.popups.customizer).toBe(open);
  });
});

describe("a panel's style", () => {
  it.each<[string, unknown, unknown, Record<string, unknown>]>([
    ["a saved corner and accent", { x: 30, y: 40 }, "mint", { left: 30, top: 40, "--panel-tab-color": "#79dfc5" }],
    ["an accent outside the palette leaves the colour to the theme", { x: 30, y: 40 }, "teal", { left: 30, top: 40 }],
    ["an inherited name is not an accent", { x: 30, y: 40 }, "toString", { left: 30, top: 40 }],
    ["a corner that is not a point takes the default place", "here", "rose", { left: 996, top: 92, "--panel-tab-color": "#ef93c2" }],
  ])("%s", (_case, corner, accent, style) => {
    const workspace = {
      floatingPanelPositions: { ...freshState().workspace.floatingPanelPositions, library: corner },
      floatingPanelAccents: { ...freshState().workspace.floatingPanelAccents, library: accent },
    } as Parameters<typeof panelStyle>[0];
    expect(panelStyle(workspace, "library", windowSize)).toEqual(style);
  });

  it("knows the four accents only", () => {
    expect(["violet", "mint", "rose", "gold", "blue", "__proto__"].map(accentColor)).toEqual([
      "#bd9aff",
      "#79dfc5",
      "#ef93c2",
      "#f0c870",
      undefined,
      undefined,
    ]);
  });
});
