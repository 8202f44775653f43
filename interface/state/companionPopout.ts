// The companion pop-out's own state: its status line, its Chat & Tools drawer and the drawer's
// quick actions.

import { companionName } from "../model/topBarEntries";
import { withView } from "./change";
import { openLayoutPanel } from "./layoutPanel";
import { openPanel } from "./popups";
import type { AppState, CompanionView } from "./types";
import { setCuratorNote } from "./workspaceNotes";

/** The companion status line's first text, also shown before the first model check. */
export const COMPANION_STATUS_FIRST = "Checking For A Local Model…";

export const initialCompanionView: CompanionView = { status: COMPANION_STATUS_FIRST, drawerOpen: false };

function withCompanion(state: AppState, change: Partial<CompanionView>): AppState {
  return withView(state, { companion: { ...state.view.companion, ...change } });
}

export function setCompanionStatus(state: AppState, status: string): AppState {
  return state.view.companion.status === status ? state : withCompanion(state, { status });
}

export function setCompanionDrawer(state: AppState, drawerOpen: boolean): AppState {
  return state.view.companion.drawerOpen === drawerOpen ? state : withCompanion(state, { drawerOpen });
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
