// Popups and floating panels. Each menu has its own open flag (several may be open together),
// any number of floating panels may be open, and one operation closes them all.

import type { PanelId } from "../model/catalogue";
import { withView } from "./change";
import type { AppState, OpenPanels, Popups } from "./types";

export const closedPopups: Popups = {
  startMenu: false,
  desktopMenu: false,
  moodMenu: false,
  profilePanel: false,
  contextMenu: null,
  cardMenu: null,
  layoutPanel: false,
  appDrawer: false,
  customizer: null,
  obsidianAbout: false,
  obsidianSearchConsent: false,
};

export const closedPanels: OpenPanels = { obsidian: false, companion: false, library: false, studio: false, suno: false, tiles: false };

/** Popups open at start-up: the address query may open the desktop menu, the app drawer or a card's menu. */
export function startUpPopups(query: string): Popups {
  const params = new URLSearchParams(query);
  return {
    ...closedPopups,
    desktopMenu: params.has("desktop-menu"),
    appDrawer: params.has("apps"),
    cardMenu: params.get("card-menu") || null,
  };
}

/** Changes some popup flags; the same state comes back when nothing changes. */
export function setPopups(state: AppState, change: Partial<Popups>): AppState {
  const { popups } = state.view;
  const changed = (Object.keys(change) as (keyof Popups)[]).some((key) => !Object.is(popups[key], change[key]));
  return changed ? withView(state, { popups: { ...popups, ...change } }) : state;
}

/** Closes every popup and floating panel at once; nothing else changes. */
export function closeAllPopups(state: AppState): AppState {
  const { popups, panels } = state.view;
  const anyPopup = (Object.keys(popups) as (keyof Popups)[]).some((key) => !Object.is(popups[key], closedPopups[key]));
  if (!anyPopup && !Object.values(panels).includes(true)) return state;
  return withView(state, { popups: closedPopups, panels: closedPanels });
}

/** Opens the card's menu (closing any other card's menu) or closes it when it is already open. */
export function toggleCardMenu(state: AppState, groupId: string): AppState {
  return setPopups(state, { cardMenu: state.view.popups.cardMenu === groupId ? null : groupId });
}

export function isCardMenuOpen(popups: Popups, groupId: string): boolean {
  return popups.cardMenu === groupId;
}

export function openPanel(state: AppState, panel: PanelId): AppState {
  return state.view.panels[panel] ? state : withView(state, { panels: { ...state.view.panels, [panel]: true } });
}

export function closePanel(state: AppState, panel: PanelId): AppState {
  return state.view.panels[panel] ? withView(state, { panels: { ...state.view.panels, [panel]: false } }) : state;
}
