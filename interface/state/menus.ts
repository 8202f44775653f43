// The chrome's toggles: which popup flags each trigger, dock button and menu entry opens and closes.

import { setAppDrawerSearch } from "./appDrawer";
import { withWorkspace } from "./change";
import { openLayoutPanel } from "./layoutPanel";
import { setPopups } from "./popups";
import type { AppState, WindowPoint } from "./types";

/** The start menu trigger: toggles the start menu and closes the context menu. */
export function toggleStartMenu(state: AppState): AppState {
  return setPopups(state, { startMenu: !state.view.popups.startMenu, contextMenu: null });
}

export function closeStartMenu(state: AppState): AppState {
  return setPopups(state, { startMenu: false });
}

/** The desktop switcher's trigger: toggles the desktop menu and closes the mood menu. */
export function toggleDesktopMenu(state: AppState): AppState {
  return setPopups(state, { desktopMenu: !state.view.popups.desktopMenu, moodMenu: false });
}

/** The mood switcher's trigger: toggles the mood menu and closes the desktop menu. */
export function toggleMoodMenu(state: AppState): AppState {
  return setPopups(state, { moodMenu: !state.view.popups.moodMenu, desktopMenu: false });
}

/** Makes the mood current and closes the mood menu. */
export function chooseMood(state: AppState, moodId: string): AppState {
  const chosen = state.workspace.moodId === moodId ? state : withWorkspace(state, { moodId });
  return setPopups(chosen, { moodMenu: false });
}

/** The Edit Layout trigger: opens the panel on the tab it last showed, or closes it. */
export function toggleLayoutPanel(state: AppState): AppState {
  return state.view.popups.layoutPanel ? setPopups(state, { layoutPanel: false }) : openLayoutPanel(state);
}

export function toggleProfilePanel(state: AppState): AppState {
  return setPopups(state, { profilePanel: !state.view.popups.profilePanel });
}

export function closeProfilePanel(state: AppState): AppState {
  return setPopups(state, { profilePanel: false });
}

/** A context-menu request: the menu opens with its corner at the point and the start menu closes. */
export function openContextMenu(state: AppState, point: WindowPoint): AppState {
  return setPopups(state, { contextMenu: { x: point.x, y: point.y }, startMenu: false });
}

export function closeContextMenu(state: AppState): AppState {
  return setPopups(state, { contextMenu: null });
}

/** The dock's Search: the app drawer with an empty search. */
export function openAppSearch(state: AppState): AppState {
  return setPopups(setAppDrawerSearch(state, ""), { appDrawer: true });
}

/** The dock's All Apps: toggles the app drawer; its search text stays. */
export function toggleAppDrawer(state: AppState): AppState {
  return setPopups(state, { appDrawer: !state.view.popups.appDrawer });
}

/** The dock's Mood Scenes: the mood menu, without the desktop menu and the profile panel. */
export function openMoodScenes(state: AppState): AppState {
  return setPopups(state, { moodMenu: true, desktopMenu: false, profilePanel: false });
}

/** The dock's Quick Settings: the profile panel, without the mood and desktop menus. */
export function openQuickSettings(state: AppState): AppState {
  return setPopups(state, { profilePanel: true, moodMenu: false, desktopMenu: false });
}

/** The clock: switches between the 12- and 24-hour time. */
export function toggleClockFormat(state: AppState): AppState {
  return withWorkspace(state, { use24HourTime: !state.workspace.use24HourTime });
}
