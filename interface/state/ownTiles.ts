// The user's own tiles in the live state: the Add Tile panel's form and status line, the
// installed applications once listed, the last failed opening shown on its card, and the
// changes that add, edit and remove tiles. The tiles themselves are saved with the workspace.

import { groupById, type IconName, type ToneName } from "../model/catalogue";
import { ownTileIds, type InstalledApps } from "../model/cardTiles";
import {
  addCustomItem,
  customItemsOf,
  removeCustomItem,
  renameCustomItem,
  setCustomItemIcon,
  setCustomItemTone,
  type CustomKind,
  type CustomTarget,
} from "../model/customItems";
import { moveItemToActiveTab } from "../model/groupSettings";
import type { InstalledApp } from "../platform/ownTiles";
import { patchCardSettings } from "./cards";
import { withView, withWorkspace } from "./change";
import { closePanel, openPanel, setPopups } from "./popups";
import type { AppState, TilesView } from "./types";

export const TILE_PANEL_FIRST = "Add An Application, Link Or Folder To This Card.";

export const initialTilesView: TilesView = {
  hosted: false,
  groupId: "focus",
  form: "link",
  status: TILE_PANEL_FIRST,
  search: "",
  applications: null,
  notice: null,
};

function withTiles(state: AppState, change: Partial<TilesView>): AppState {
  return withView(state, { tiles: { ...state.view.tiles, ...change } });
}

/** What the card views need to know to tell which application tiles can open. */
export function installedApps(tiles: Pick<TilesView, "hosted" | "applications">): InstalledApps {
  return { hosted: tiles.hosted, ids: tiles.applications === null ? null : new Set(tiles.applications.map((app) => app.id)) };
}

/** Opens the Add Tile panel for the card at the form; the card menu and the app drawer close. */
export function openTilePanel(state: AppState, groupId: string, form: CustomKind): AppState {
  const opened = withTiles(openPanel(state, "tiles"), { groupId, form, status: TILE_PANEL_FIRST });
  return setPopups(opened, { cardMenu: null, appDrawer: false });
}

export function closeTilePanel(state: AppState): AppState {
  return closePanel(state, "tiles");
}

export function setTileForm(state: AppState, form: CustomKind): AppState {
  return state.view.tiles.form === form ? state : withTiles(state, { form, status: TILE_PANEL_FIRST });
}

export function setTileCard(state: AppState, groupId: string): AppState {
  return groupById(groupId) === undefined ? state : withTiles(state, { groupId });
}

export function setTileSearch(state: AppState, search: string): AppState {
  return withTiles(state, { search });
}

export function setTileStatus(state: AppState, status: string): AppState {
  return withTiles(state, { status });
}

export function setApplications(state: AppState, applications: readonly InstalledApp[]): AppState {
  return withTiles(state, { applications });
}

/** Shows a failed opening in its card's status line; null clears it. */
export function setTileNotice(state: AppState, notice: TilesView["notice"]): AppState {
  const current = state.view.tiles.notice;
  if (current === notice || (current && notice && current.groupId === notice.groupId && current.text === notice.text)) return state;
  return withTiles(state, { notice });
}

/**
 * Adds a tile to the panel's card, in the card's active tab, and reports it in the panel's
 * status line; a refused name or a full card is reported there instead.
 */
export function addOwnTile(state: AppState, label: string, target: CustomTarget, nowMs: number): AppState {
  const { groupId } = state.view.tiles;
  const group = groupById(groupId);
  const change = addCustomItem(state.workspace.customItems, groupId, label, target, nowMs);
  if (!change.ok || group === undefined) return setTileStatus(state, change.ok ? "" : change.message);
  const settings = state.workspace.groupSettings[groupId];
  const added = withWorkspace(state, { customItems: change.map });
  const placed = patchCardSettings(added, groupId, moveItemToActiveTab(group, settings, change.item.id, ownTileIds(change.map, groupId)));
  return setTileStatus(placed, `Added ${change.item.label} To ${group.title}.`);
}

/** Renames one of the card's own tiles; a refused name leaves it as it is and says why. */
export function renameOwnTile(state: AppState, groupId: string, id: string, label: string): { state: AppState; problem: string | null } {
  const change = renameCustomItem(state.workspace.customItems, groupId, id, label);
  if (!change.ok) return { state, problem: change.message };
  return { state: withWorkspace(state, { customItems: change.map }), problem: null };
}

export function setOwnTileIcon(state: AppState, groupId: string, id: string, icon: IconName): AppState {
  const customItems = setCustomItemIcon(state.workspace.customItems, groupId, id, icon);
  return customItems === state.workspace.customItems ? state : withWorkspace(state, { customItems });
}

export function setOwnTileTone(state: AppState, groupId: string, id: string, tone: ToneName): AppState {
  const customItems = setCustomItemTone(state.workspace.customItems, groupId, id, tone);
  return customItems === state.workspace.customItems ? state : withWorkspace(state, { customItems });
}

/** Takes the tile off the card and forgets its tab; what it opened is not touched. */
export function removeOwnTile(state: AppState, groupId: string, id: string): AppState {
  if (!customItemsOf(state.workspace.customItems, groupId).some((item) => item.id === id)) return state;
  const removed = withWorkspace(state, { customItems: removeCustomItem(state.workspace.customItems, groupId, id) });
  const stored = state.workspace.groupSettings[groupId]?.itemTabIds;
  if (!stored || !Object.hasOwn(stored, id)) return removed;
  const itemTabIds = Object.fromEntries(Object.entries(stored).filter(([key]) => key !== id));
  return patchCardSettings(removed, groupId, { itemTabIds });
}
