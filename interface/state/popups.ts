// Popups and floating panels: at most one popup is open at a time, any number of panels, and
// one operation closes them all.

import type { PanelId } from "../model/catalogue";
import type { AppState } from "./appState";
import { withView } from "./change";
import { shallowEqual } from "./equality";

/** The one popup open at a time (menus, pickers), with what it belongs to. */
export type Popup = { kind: "card-menu"; groupId: string };

/** Which floating panels are open, by panel id. */
export type OpenPanels = Readonly<Record<PanelId, boolean>>;

export const closedPanels: OpenPanels = { obsidian: false, companion: false, library: false, studio: false, suno: false };

/** Closes every popup and floating panel at once; nothing else changes. */
export function closeAllPopups(state: AppState): AppState {
  const { popup, panels } = state.view;
  if (popup === null && !Object.values(panels).includes(true)) return state;
  return withView(state, { popup: null, panels: closedPanels });
}

/** Opens the popup (closing any other) or closes it when it is already open. */
function togglePopup(state: AppState, popup: Popup): AppState {
  return withView(state, { popup: shallowEqual(state.view.popup, popup) ? null : popup });
}

/** Opens the card's menu (closing any other popup) or closes it when it is already open. */
export function toggleCardMenu(state: AppState, groupId: string): AppState {
  return togglePopup(state, { kind: "card-menu", groupId });
}

export function isCardMenuOpen(popup: Popup | null, groupId: string): boolean {
  return popup?.kind === "card-menu" && popup.groupId === groupId;
}

export function openPanel(state: AppState, panel: PanelId): AppState {
  return state.view.panels[panel] ? state : withView(state, { panels: { ...state.view.panels, [panel]: true } });
}
