import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "../state/appState";
import type { AppState } from "../state/types";
import { setMagnet, setPlacementMode, startDragging } from "./layoutState";

const windowSize = { width: 1440, height: 900 };

function freshState(): AppState {
  return {
    workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
    view: initialViewState(windowSize, ""),
  };
}

describe("dragging", () => {
  it.each([
    ["grid", { x: 38, y: 36 }],
    ["free", { x: 0, y: 0 }],
  ] as const)("a %s drag shows the snap guide spacing %o", (mode, spacing) => {
    const state = freshState();
    const dragging = startDragging({ ...state, workspace: { ...state.workspace, mode } });
    expect(dragging.view.gesture.dragging).toBe(true);
    expect(dragging.view.gesture.snapGuide).toEqual(spacing);
  });
});

describe("setPlacementMode", () => {
  const drawn = {
    size: { width: 1000, height: 720 },
    cards: [{ id: "focus", x: 10, y: 10, width: 418, height: 324 }],
  };

  it("settles drawn cards on the half-unit grid when Grid Snap is chosen", () => {
    const dragging = setMagnet(startDragging(freshState()), { horizontal: true, vertical: false });
    const { workspace, view } = setPlacementMode(dragging, "grid", drawn);
    expect(workspace.mode).toBe("grid");
    expect(workspace.positions.focus.x).toBeCloseTo(11.4);
    expect(workspace.positions.focus.y).toBeCloseTo(10);
    expect(workspace.positions.tools).toEqual(dragging.workspace.positions.tools);
    expect([view.gesture.dragging, view.gesture.magnet.horizontal, view.gesture.snapGuide]).toEqual([false, false, { x: 38, y: 36 }]);
  });

  it.each(["free", "location"] as const)("moves no card when %s is chosen", (mode) => {
    const state = freshState();
    const chosen = setPlacementMode(state, mode, drawn);
    expect(chosen.workspace.mode).toBe(mode);
    expect(chosen.workspace.positions).toBe(state.workspace.positions);
  });
});
