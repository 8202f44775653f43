// The app drawer's view state: its open flag lives with the popups, its search text beside them.

import type { AppState } from "./appState";
import { withView } from "./change";
import { setPopups } from "./popups";

export function closeAppDrawer(state: AppState): AppState {
  return setPopups(state, { appDrawer: false });
}

export function setDrawerSearch(state: AppState, drawerSearch: string): AppState {
  return state.view.drawerSearch === drawerSearch ? state : withView(state, { drawerSearch });
}
