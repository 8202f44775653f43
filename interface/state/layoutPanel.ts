// The Edit Layout panel's place and tab: opening and closing it, attaching and detaching it,
// and where a header drag puts its corner. The corner stays inside the window with room for
// the panel's header.

import type { BoardSize } from "../model/geometry";
import { clamp } from "../model/numbers";
import { withView } from "./change";
import { setPopups } from "./popups";
import type { AppState, LayoutPanelPlace, LayoutTab, WindowPoint } from "./types";

/** How far the detached corner keeps from the window's edges: the least left and top, the room kept right and below. */
export const PANEL_CORNER_BOUNDS = { left: 12, top: 72, right: 350, bottom: 170 } as const;

export const initialLayoutPanelPlace: LayoutPanelPlace = { tab: "layout", detached: false, corner: { x: 34, y: 94 } };

function placeLayoutPanel(state: AppState, change: Partial<LayoutPanelPlace>): AppState {
  const place = state.view.layoutPanel;
  const changed = (Object.keys(change) as (keyof LayoutPanelPlace)[]).some((key) => !Object.is(place[key], change[key]));
  return changed ? withView(state, { layoutPanel: { ...place, ...change } }) : state;
}

export function openLayoutPanel(state: AppState, tab?: LayoutTab): AppState {
  const opened = setPopups(state, { layoutPanel: true });
  return tab === undefined ? opened : placeLayoutPanel(opened, { tab });
}

export function closeLayoutPanel(state: AppState): AppState {
  return setPopups(state, { layoutPanel: false });
}

export function showLayoutTab(state: AppState, tab: LayoutTab): AppState {
  return placeLayoutPanel(state, { tab });
}

/** "Detach Panel" / "Attach To Header". */
export function toggleLayoutPanelDetached(state: AppState): AppState {
  return placeLayoutPanel(state, { detached: !state.view.layoutPanel.detached });
}

/** A header drag begins: the panel floats at its last detached corner. */
export function detachLayoutPanel(state: AppState): AppState {
  return placeLayoutPanel(state, { detached: true });
}

/** The detached corner for a pointer at `pointer` held `offset` from the corner; when a range is empty its lower bound wins. */
export function panelCornerAt(pointer: WindowPoint, offset: WindowPoint, windowSize: BoardSize): WindowPoint {
  const { left, top, right, bottom } = PANEL_CORNER_BOUNDS;
  return {
    x: clamp(pointer.x - offset.x, left, windowSize.width - right),
    y: clamp(pointer.y - offset.y, top, windowSize.height - bottom),
  };
}

export function moveLayoutPanel(state: AppState, corner: WindowPoint): AppState {
  const current = state.view.layoutPanel.corner;
  return current.x === corner.x && current.y === corner.y ? state : placeLayoutPanel(state, { corner });
}
