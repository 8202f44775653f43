// The workspace's two lines: its status line (the autosave's word, shown in the start menu's
// heading) and the curator note (the last workspace operation's message, shown in the Edit Layout panel).

import { withView } from "./change";
import type { AppState } from "./types";

export const CURATOR_NOTE_FIRST = "AI Suggestions Are Based On Your Recent Workspace Activity.";

export function setWorkspaceStatus(state: AppState, workspaceStatus: string): AppState {
  return state.view.workspaceStatus === workspaceStatus ? state : withView(state, { workspaceStatus });
}

export function setCuratorNote(state: AppState, curatorNote: string): AppState {
  return state.view.curatorNote === curatorNote ? state : withView(state, { curatorNote });
}
