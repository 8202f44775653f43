import { describe, expect, it } from "vitest";
import { BUILT_IN_DESKTOPS, DEFAULT_POSITIONS } from "../model/catalogue";
import { normaliseWorkspace } from "../model/workspace";
import { moveCard, resizeCard } from "../canvas/layoutState";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { hideCard } from "./cards";
import { openDesktop } from "./desktops";
import { placementHelp, resetLayout, restoreCard, steppedZoom, stepLayoutZoom, toggleMagnet, zoomPercent } from "./layoutOptions";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };

describe("desktop zoom steps", () => {
  it.each([
    ["three steps out from 100 %", 1, [-0.1, -0.1, -0.1], [0.9, 0.8, 0.8]],
    ["two steps in from 110 %", 1.1, [0.1, 0.1], [1.2, 1.2]],
    ["back in from the floor lands on a tenth", 0.8, [0.1, 0.1, 0.1], [0.9, 1, 1.1]],
    ["back out from the ceiling", 1.2, [-0.1, -0.1], [1.1, 1]],
    ["from a stored 0.85", 0.85, [0.1, -0.1, -0.1], [0.95, 0.85, 0.8]],
  ])("%s", (_case, start, deltas, expected) => {
    const seen: number[] = [];
    deltas.reduce((zoom, delta) => {
      const next = steppedZoom(zoom, delta);
      seen.push(next);
      return next;
    }, start);
    expect(seen).toEqual(expected);
  });

  it("reads out whole percentages and stores the stepped value", () => {
    const out = stepLayoutZoom(stepLayoutZoom(stepLayoutZoom(fresh, -0.1), -0.1), -0.1);
    expect(out.workspace.layoutZoom).toBe(0.8);
    expect([1, 0.9, 0.8, 1.15, 0.955].map(zoomPercent)).toEqual(["100%", "90%", "80%", "115%", "96%"]);
  });
});

describe("Reset Layout", () => {
  it("puts desktop-1's five cards back at their built-in places and sizes; a card it does not list keeps its place", () => {
    const moved = [
      ["focus", 30],
      ["connectors", 31],
      ["social", 32],
      ["creative", 33],
      ["tools", 34],
      ["explore", 35],
    ] as const;
    let state = fresh;
    for (const [id, x] of moved) state = resizeCard(moveCard(state, id, { x, y: 20 }), id, { width: 2, height: 2 }, { x, y: 20 });
    const reset = resetLayout(state);
    const builtIn = BUILT_IN_DESKTOPS[0];
    for (const id of builtIn.groupIds) {
      expect(reset.workspace.positions[id]).toEqual(builtIn.positions[id]);
      expect(reset.workspace.sizes[id]).toEqual(builtIn.sizes[id]);
    }
    expect(reset.workspace.positions.explore).toEqual({ x: 35, y: 20 });
    expect(reset.workspace.sizes.explore).toEqual({ width: 2, height: 2 });
  });

  it("leaves hidden and collapsed cards, card settings and the placement mode alone", () => {
    const hidden = hideCard(moveCard(fresh, "focus", { x: 50, y: 50 }), "tools");
    const reset = resetLayout(hidden);
    expect(reset.workspace.positions.focus).toEqual(BUILT_IN_DESKTOPS[0].positions.focus);
    const { positions, sizes, ...rest } = reset.workspace;
    const { positions: _p, sizes: _s, ...before } = hidden.workspace;
    expect(rest).toEqual(before);
  });

  it("uses the built-in desktop of the current id on desktop-2", () => {
    const onSecond = moveCard(openDesktop(fresh, "desktop-2"), "nightcafe", { x: 80, y: 80 });
    expect(resetLayout(onSecond).workspace.positions.nightcafe).toEqual(BUILT_IN_DESKTOPS[1].positions.nightcafe);
  });
});

describe("hidden cards and the Layout tab's switches", () => {
  it("restores a hidden card, keeping the others hidden in order, and selects it", () => {
    const hidden = hideCard(hideCard(hideCard(fresh, "tools"), "social"), "creative");
    const restored = restoreCard(hidden, "social");
    expect(restored.workspace.hiddenGroupIds).toEqual(["tools", "creative"]);
    expect(restored.view.selectedGroupId).toBe("social");
  });

  it("flips the magnet", () => {
    expect(toggleMagnet(fresh).workspace.magnetEnabled).toBe(false);
    expect(toggleMagnet(toggleMagnet(fresh)).workspace.magnetEnabled).toBe(true);
  });

  it.each([
    ["free", "focus", "Drag Cards By Their Grip To Place Them Anywhere."],
    ["grid", "focus", "Drag Cards By Their Grip. They Settle Onto A Half-Icon .00 / .50 Grid."],
    ["location", "tools", "Select A Card, Then Choose A Named Position For Daily Tools."],
    ["location", "no-such-card", "Select A Card, Then Choose A Named Position For Group."],
  ] as const)("help for %s with %s selected", (mode, selected, lead) => {
    expect(placementHelp(mode, selected)).toBe(`${lead} Resize From Any Edge Or Corner In Half-Icon Steps; Hold Ctrl To Keep Proportions.`);
  });

  it("keeps the default place of an untouched card after a reset", () => {
    expect(resetLayout(fresh).workspace.positions.explore).toEqual(DEFAULT_POSITIONS.explore);
  });
});
