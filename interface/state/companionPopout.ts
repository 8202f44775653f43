// The companion pop-out's own changes: its Chat & Tools drawer and the drawer's quick actions.

import { companionName } from "../model/topBarEntries";
import { setCuratorNote, type AppState } from "./appState";
import { withView } from "./change";
import { openLayoutPanel } from "./layoutPanel";
import { openPanel } from "./popups";

export function setCompanionDrawer(state: AppState, companionDrawerOpen: boolean): AppState {
  return state.view.companionDrawerOpen === companionDrawerOpen ? state : withView(state, { companionDrawerOpen });
}

/** "Library" in the companion space: the drawer and the Moxi Library open together. */
export function openLibraryBeside(state: AppState): AppState {
  return openPanel(setCompanionDrawer(state, true), "library");
}

/** "Open Layout Tools": the Edit Layout panel on its Layout tab, with a note that nothing was changed. */
export function openLayoutTools(state: AppState): AppState {
  const name = companionName(state.workspace.companionSettings);
  return setCuratorNote(openLayoutPanel(state, "layout"), `${name} Opened Layout Tools. Nothing Was Changed Automatically.`);
}
