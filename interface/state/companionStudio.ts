// The Companion Studio's changes to the live state: its tab, the companion record's presets,
// edits and reset, and saving the companion with the workspace into a snapshot.

import type { CompanionSettings } from "../model/records";
import { editCompanion, presetSettings, resetCompanion, type EditableField } from "../model/companion";
import { saveSnapshot } from "./backups";
import { withView, withWorkspace } from "./change";
import { closePanel } from "./popups";
import type { AppStore } from "./store";
import type { AppState, CompanionStudioTab, CompanionStudioView } from "./types";

export const initialCompanionStudioView: CompanionStudioView = { tab: "presets" };

export function showCompanionStudioTab(state: AppState, tab: CompanionStudioTab): AppState {
  return state.view.companionStudio.tab === tab ? state : withView(state, { companionStudio: { ...state.view.companionStudio, tab } });
}

export function choosePreset(state: AppState, presetId: string): AppState {
  return withWorkspace(state, { companionSettings: presetSettings(presetId) });
}

export function editCompanionField<Field extends EditableField>(state: AppState, field: Field, value: CompanionSettings[Field]): AppState {
  return withWorkspace(state, { companionSettings: editCompanion(state.workspace.companionSettings, field, value) });
}

export function resetCompanionSettings(state: AppState): AppState {
  return withWorkspace(state, { companionSettings: resetCompanion() });
}

/**
 * Saves a local snapshot of the whole workspace, the companion included, then closes the Studio;
 * when the device store refuses it the Studio stays open and shows why.
 */
export function saveCompanionToSnapshot(store: AppStore, nowMs: number = Date.now()): void {
  if (saveSnapshot(store, nowMs, "studio")) store.update((state) => closePanel(state, "studio"));
}
