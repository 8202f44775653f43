// Replacing part of the live state: a new state with some view or workspace values changed.

import type { WorkspaceState } from "../model/workspace";
import type { AppState, ViewState } from "./types";

export function withView(state: AppState, change: Partial<ViewState>): AppState {
  return { ...state, view: { ...state.view, ...change } };
}

export function withWorkspace(state: AppState, change: Partial<WorkspaceState>): AppState {
  return { ...state, workspace: { ...state.workspace, ...change } };
}
