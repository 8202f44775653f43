// The Layout tab's operations on the saved workspace: magnet, scrollable desktop, icon scale,
// desktop zoom, resetting the layout to its desktop's base and bringing hidden cards back.

import { BUILT_IN_DESKTOPS, groupById, type Position, type Size } from "../model/catalogue";
import { clamp } from "../model/numbers";
import { isRecord, plainMap } from "../model/storedValues";
import { LAYOUT_ZOOM_RANGE } from "../model/workspace";
import { currentDesktopIn, type PlacementMode } from "../model/geometry";
import { withView, withWorkspace } from "./change";
import type { AppState } from "./types";

export const CARD_UI_SCALES = [0.85, 1, 1.15] as const;
export const ZOOM_STEP = 0.1;

/**
 * The zoom one step away, within 0.8 … 1.2. The sum is rounded to ten decimals so that steps
 * from a tenth land on a tenth (0.8 + 0.1 gives 0.9, not 0.9000000000000001).
 */
export function steppedZoom(zoom: number, delta: number): number {
  return clamp(Number((zoom + delta).toFixed(10)), LAYOUT_ZOOM_RANGE.min, LAYOUT_ZOOM_RANGE.max);
}

/** The zoom read-out: a whole percentage. */
export function zoomPercent(zoom: number): string {
  return `${Math.round(zoom * 100)}%`;
}

export function toggleMagnet(state: AppState): AppState {
  return withWorkspace(state, { magnetEnabled: !state.workspace.magnetEnabled });
}

export function setDesktopScrollable(state: AppState, desktopScrollable: boolean): AppState {
  return state.workspace.desktopScrollable === desktopScrollable ? state : withWorkspace(state, { desktopScrollable });
}

export function setCardUiScale(state: AppState, cardUiScale: number): AppState {
  return state.workspace.cardUiScale === cardUiScale ? state : withWorkspace(state, { cardUiScale });
}

export function setLayoutZoom(state: AppState, layoutZoom: number): AppState {
  return state.workspace.layoutZoom === layoutZoom ? state : withWorkspace(state, { layoutZoom });
}

export function stepLayoutZoom(state: AppState, delta: number): AppState {
  return setLayoutZoom(state, steppedZoom(state.workspace.layoutZoom, delta));
}

function copiedEntries<T extends object>(map: unknown): Record<string, T> {
  return isRecord(map) ? plainMap(map, (entry) => ({ ...(entry as T) })) : {};
}

/**
 * Lays the current desktop's base over the live layout: the built-in desktop with its id, else
 * its own record. Cards the base does not list keep their place and size; nothing else changes.
 */
export function resetLayout(state: AppState): AppState {
  const { desktopOptions, desktopId, positions, sizes } = state.workspace;
  const current = currentDesktopIn(desktopOptions, desktopId);
  const base = BUILT_IN_DESKTOPS.find((desktop) => desktop.id === current?.id) ?? current;
  if (!base) return state;
  return withWorkspace(state, {
    positions: { ...positions, ...copiedEntries<Position>(base.positions) },
    sizes: { ...sizes, ...copiedEntries<Size>(base.sizes) },
  });
}

/** Brings a hidden card back on every desktop that lists it and selects it. */
export function restoreCard(state: AppState, groupId: string): AppState {
  const hiddenGroupIds = state.workspace.hiddenGroupIds.filter((id) => id !== groupId);
  return withView(withWorkspace(state, { hiddenGroupIds }), { selectedGroupId: groupId });
}

const PLACEMENT_HELP: Record<PlacementMode, (title: string) => string> = {
  free: () => "Drag Cards By Their Grip To Place Them Anywhere.",
  grid: () => "Drag Cards By Their Grip. They Settle Onto A Half-Icon .00 / .50 Grid.",
  location: (title) => `Select A Card, Then Choose A Named Position For ${title}.`,
};

const RESIZE_HELP = "Resize From Any Edge Or Corner In Half-Icon Steps; Hold Ctrl To Keep Proportions.";

/** The Layout tab's help line for the placement mode and the selected card. */
export function placementHelp(mode: PlacementMode, selectedGroupId: string): string {
  const title = groupById(selectedGroupId)?.title ?? "Group";
  const lead = (PLACEMENT_HELP[mode] ?? PLACEMENT_HELP.free)(title);
  return `${lead} ${RESIZE_HELP}`;
}
