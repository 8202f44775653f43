// The app drawer's view state: its open flag lives with the popups, its search text in its own slice.

import { withView } from "./change";
import { setPopups } from "./popups";
import type { AppDrawerView, AppState } from "./types";

export const initialAppDrawerView: AppDrawerView = { search: "" };

export function closeAppDrawer(state: AppState): AppState {
  return setPopups(state, { appDrawer: false });
}

export function setAppDrawerSearch(state: AppState, search: string): AppState {
  return state.view.appDrawer.search === search ? state : withView(state, { appDrawer: { ...state.view.appDrawer, search } });
}
