// Canvas operations on the live state: moving and resizing cards, the gesture flags and the
// placement mode.

import type { Position, Size } from "../model/catalogue";
import type { AppState } from "../state/types";
import { withView, withWorkspace } from "../state/change";
import { noMagnet } from "../state/gestures";
import type { GestureView, MagnetFlags } from "../state/types";
import type { DrawnBoard } from "./board";
import { gridSnapPositions, halfStepX, halfStepY, type PlacementMode } from "../model/geometry";

export function moveCard(state: AppState, groupId: string, position: Position): AppState {
  return withWorkspace(state, { positions: { ...state.workspace.positions, [groupId]: position } });
}

export function resizeCard(state: AppState, groupId: string, size: Size, position: Position): AppState {
  const { positions, sizes } = state.workspace;
  return withWorkspace(state, {
    sizes: { ...sizes, [groupId]: size },
    positions: { ...positions, [groupId]: position },
  });
}

function withGesture(state: AppState, change: Partial<GestureView>): AppState {
  return withView(state, { gesture: { ...state.view.gesture, ...change } });
}

/** A drag has left its dead zone: the dragging flag rises and Grid Snap shows its guide. */
export function startDragging(state: AppState): AppState {
  const grid = state.workspace.mode === "grid";
  return withGesture(state, {
    dragging: true,
    snapGuide: grid ? { x: halfStepX, y: halfStepY } : state.view.gesture.snapGuide,
  });
}

/**
 * Chooses the placement mode. Entering Grid Snap shows the guide spacing and settles every
 * drawn card on the half-unit grid of the board as drawn (`drawn` is none while the board
 * stacks its cards); the other modes move no card.
 */
export function setPlacementMode(state: AppState, mode: PlacementMode, drawn: DrawnBoard | null): AppState {
  const cleared = withGesture(state, { dragging: false, magnet: noMagnet });
  if (mode !== "grid") return withWorkspace(cleared, { mode });
  const settled = drawn ? gridSnapPositions(drawn.cards, drawn.size) : {};
  return withWorkspace(withGesture(cleared, { snapGuide: { x: halfStepX, y: halfStepY } }), {
    mode,
    positions: { ...state.workspace.positions, ...settled },
  });
}

export function setMagnet(state: AppState, magnet: MagnetFlags): AppState {
  const current = state.view.gesture.magnet;
  return current.horizontal === magnet.horizontal && current.vertical === magnet.vertical ? state : withGesture(state, { magnet });
}

export function endDragging(state: AppState): AppState {
  return withGesture(state, { dragging: false, magnet: noMagnet });
}

export function setResizing(state: AppState, groupId: string | null): AppState {
  return state.view.gesture.resizingGroupId === groupId ? state : withGesture(state, { resizingGroupId: groupId });
}
