// The Obsidian connector's view state and its changes. Nothing here is saved with the workspace;
// the known vault names are written to the device store by the connector's actions whenever a
// change here gives a new list.

import { rememberVault } from "../model/knownVaults";
import { buildRequest, DEFAULT_NOTE_NAME, type BuiltRequest, type ObsidianRequest } from "../model/obsidianLinks";
import {
  foundStatus,
  folderChosenStatus,
  foundVaultChosenStatus,
  KNOWN_VAULTS_UNSAVED,
  OBSIDIAN_STATUS,
  sentStatus,
} from "../model/obsidianStatus";
import { idForTypedName, matchFoundVault, type VaultRecord } from "../model/vaultDiscovery";
import { withView } from "./change";
import { closePanel, setPopups } from "./popups";
import type { AppState, ObsidianView } from "./types";

/** The capture field's length limit in UTF-16 code units. */
export const CAPTURE_LIMIT = 4000;

export function initialObsidianView(knownVaults: readonly string[]): ObsidianView {
  return {
    vaultName: "",
    selectedVaultId: "",
    foundVaults: [],
    knownVaults,
    noteName: DEFAULT_NOTE_NAME,
    captureText: "",
    searchText: "",
    status: OBSIDIAN_STATUS.first,
  };
}

function withObsidian(state: AppState, change: Partial<ObsidianView>): AppState {
  return withView(state, { obsidian: { ...state.view.obsidian, ...change } });
}

/** Puts the vault name first among the known names. */
function remembered(state: AppState, name: string): Partial<ObsidianView> {
  return { knownVaults: rememberVault(state.view.obsidian.knownVaults, name) };
}

export function setObsidianStatus(state: AppState, status: string): AppState {
  return state.view.obsidian.status === status ? state : withObsidian(state, { status });
}

/** The status line once the known names could not be written: what happened, then that note. */
export function noteKnownVaultsUnsaved(state: AppState): AppState {
  return setObsidianStatus(state, `${state.view.obsidian.status} ${KNOWN_VAULTS_UNSAVED}`);
}

/** Typing in the "Known Vaults" field selects the found vault of exactly that name, or none; it remembers nothing. */
export function typeVaultName(state: AppState, vaultName: string): AppState {
  return withObsidian(state, { vaultName, selectedVaultId: idForTypedName(state.view.obsidian.foundVaults, vaultName) });
}

export function setNoteName(state: AppState, noteName: string): AppState {
  return withObsidian(state, { noteName });
}

export function setCaptureText(state: AppState, captureText: string): AppState {
  return withObsidian(state, { captureText: captureText.slice(0, CAPTURE_LIMIT) });
}

export function setSearchText(state: AppState, searchText: string): AppState {
  return withObsidian(state, { searchText });
}

/** Choosing a vault in the "Vaults Found In Obsidian" list. */
export function chooseFoundVault(state: AppState, id: string): AppState {
  const vault = state.view.obsidian.foundVaults.find((found) => found.id === id);
  if (!vault) return state;
  return withObsidian(state, {
    selectedVaultId: vault.id,
    vaultName: vault.name,
    ...remembered(state, vault.name),
    status: foundVaultChosenStatus(vault.name),
  });
}

/** A discovery result: it becomes the found list; a non-empty one selects the matching vault (or its first). */
export function applyDiscovery(state: AppState, found: readonly VaultRecord[]): AppState {
  if (found.length === 0) return withObsidian(state, { foundVaults: found, status: OBSIDIAN_STATUS.noneFound });
  const { selectedVaultId, vaultName } = state.view.obsidian;
  const vault = matchFoundVault(found, selectedVaultId, vaultName);
  return withObsidian(state, {
    foundVaults: found,
    selectedVaultId: vault.id,
    vaultName: vault.name,
    ...remembered(state, vault.name),
    status: foundStatus(found.length),
  });
}

/** A chosen vault folder: its name becomes the vault, known by name only. */
export function applyFolderChoice(state: AppState, folderName: string): AppState {
  return withObsidian(state, {
    vaultName: folderName,
    selectedVaultId: "",
    ...remembered(state, folderName),
    status: folderChosenStatus(folderName),
  });
}

/**
 * A request about to be sent: with no vault named only the status changes and nothing is built;
 * otherwise the vault is remembered, the status names the request and its address comes back.
 */
export function prepareRequest(state: AppState, request: ObsidianRequest): { state: AppState; built: BuiltRequest | null } {
  const fields = state.view.obsidian;
  if (!fields.vaultName.trim()) return { state: setObsidianStatus(state, OBSIDIAN_STATUS.vaultNeeded), built: null };
  const built = buildRequest(request, fields);
  return { state: withObsidian(state, { ...remembered(state, fields.vaultName), status: sentStatus(built.label) }), built };
}

/** "Search" asks for permission first, and only when a vault is named. */
export function openSearchConsent(state: AppState): AppState {
  if (!state.view.obsidian.vaultName.trim()) return setObsidianStatus(state, OBSIDIAN_STATUS.vaultNeeded);
  return setPopups(state, { obsidianSearchConsent: true });
}

export function closeSearchConsent(state: AppState): AppState {
  return setPopups(state, { obsidianSearchConsent: false });
}

export function toggleObsidianAbout(state: AppState): AppState {
  return setPopups(state, { obsidianAbout: !state.view.popups.obsidianAbout });
}

/** The panel's "×": the panel closes with its support note and permission dialog. */
export function closeObsidianPanel(state: AppState): AppState {
  return setPopups(closePanel(state, "obsidian"), { obsidianAbout: false, obsidianSearchConsent: false });
}
