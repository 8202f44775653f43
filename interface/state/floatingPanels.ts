// What every floating panel shares: its saved corner and accent, dragging it by its header
// within reach of the window, sending it back to its default place, and its customizer.

import type { CSSProperties } from "react";
import { ACCENT_COLORS, type AccentName, type PanelId, type Position } from "../model/catalogue";
import { clamp } from "../model/numbers";
import { isRecord } from "../model/storedValues";
import { defaultPanelPositions, type BoardSize } from "../model/geometry";
import type { WorkspaceState } from "../model/workspace";
import { withWorkspace } from "./change";
import { setPopups } from "./popups";
import type { AppState, WindowPoint } from "./types";

/** How close a dragged panel's corner may come to the window's edges. */
const EDGE_MARGIN = 8;
/** The part of a panel that stays inside the window while it is dragged. */
const REACHABLE_WIDTH = 160;
const REACHABLE_HEIGHT = 72;

/** The colour of an accent name; none for a name outside the palette. */
export function accentColor(name: unknown): string | undefined {
  return typeof name === "string" && Object.hasOwn(ACCENT_COLORS, name) ? ACCENT_COLORS[name as AccentName] : undefined;
}

/** The panel's saved corner, or its default place when the saved one is not a point. */
export function panelCorner(workspace: Pick<WorkspaceState, "floatingPanelPositions">, panel: PanelId, windowSize: BoardSize): Position {
  const saved: unknown = workspace.floatingPanelPositions[panel];
  if (isRecord(saved) && typeof saved.x === "number" && typeof saved.y === "number") return { x: saved.x, y: saved.y };
  return defaultPanelPositions(windowSize)[panel];
}

/** Where the panel is drawn and its accent; without a known accent the theme's own fallback applies. */
export function panelStyle(
  workspace: Pick<WorkspaceState, "floatingPanelPositions" | "floatingPanelAccents">,
  panel: PanelId,
  windowSize: BoardSize,
): CSSProperties {
  const corner = panelCorner(workspace, panel, windowSize);
  const accent = accentColor(workspace.floatingPanelAccents[panel]);
  return { left: corner.x, top: corner.y, ...(accent === undefined ? {} : { "--panel-tab-color": accent }) } as CSSProperties;
}

/**
 * The corner of a dragged panel: the pointer less the offset it was grabbed at, held so that at
 * least 160 × 72 px of the panel stay inside the window and the corner stays 8 px from the top left.
 */
export function draggedCorner(pointer: WindowPoint, offset: WindowPoint, windowSize: BoardSize): Position {
  return {
    x: clamp(pointer.x - offset.x, EDGE_MARGIN, Math.max(EDGE_MARGIN, windowSize.width - REACHABLE_WIDTH)),
    y: clamp(pointer.y - offset.y, EDGE_MARGIN, Math.max(EDGE_MARGIN, windowSize.height - REACHABLE_HEIGHT)),
  };
}

export function movePanel(state: AppState, panel: PanelId, corner: Position): AppState {
  const { floatingPanelPositions } = state.workspace;
  const saved = floatingPanelPositions[panel];
  if (saved && saved.x === corner.x && saved.y === corner.y) return state;
  return withWorkspace(state, { floatingPanelPositions: { ...floatingPanelPositions, [panel]: corner } });
}

/** Sends the panel back to its default place for the window's current size. */
export function resetPanelPosition(state: AppState, panel: PanelId): AppState {
  return movePanel(state, panel, defaultPanelPositions(state.view.windowSize)[panel]);
}

export function setPanelAccent(state: AppState, panel: PanelId, accent: AccentName): AppState {
  const { floatingPanelAccents } = state.workspace;
  if (floatingPanelAccents[panel] === accent) return state;
  return withWorkspace(state, { floatingPanelAccents: { ...floatingPanelAccents, [panel]: accent } });
}

/** Opens the panel's customizer (closing any other panel's) or closes it when it is open. */
export function toggleCustomizer(state: AppState, panel: PanelId): AppState {
  return setPopups(state, { customizer: state.view.popups.customizer === panel ? null : panel });
}
