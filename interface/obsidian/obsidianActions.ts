// What the Obsidian connector's controls do beyond changing its view state: the host's vault
// discovery, the folder picker, handing requests to Obsidian, and writing the known vault names.

import { KNOWN_VAULTS_KEY } from "../model/knownVaults";
import { OBSIDIAN_LAUNCH_URI, OBSIDIAN_VAULT_MANAGER_URI, type ObsidianRequest } from "../model/obsidianLinks";
import { OBSIDIAN_STATUS } from "../model/obsidianStatus";
import { readVaultList, type VaultRecord } from "../model/vaultDiscovery";
import { writeDeviceStore } from "../platform/deviceStore";
import { folderNamePicker } from "../platform/folders";
import { handToSystem, invoke } from "../platform/host";
import { hostRequests } from "../platform/requests";
import type { AppState } from "../state/types";
import {
  applyDiscovery,
  applyFolderChoice,
  closeSearchConsent,
  noteKnownVaultsUnsaved,
  prepareRequest,
  setObsidianStatus,
} from "../state/obsidian";
import type { AppStore } from "../state/store";

/** Applies the change; when it gave a new list of known vault names, writes the list. */
export function updateRemembering(store: AppStore, change: (state: AppState) => AppState): void {
  const before = store.getState().view.obsidian.knownVaults;
  store.update(change);
  const known = store.getState().view.obsidian.knownVaults;
  if (known === before) return;
  try {
    writeDeviceStore(KNOWN_VAULTS_KEY, JSON.stringify(known));
  } catch {
    store.update(noteKnownVaultsUnsaved);
  }
}

export async function findMyVaults(store: AppStore): Promise<void> {
  store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.looking));
  let found: VaultRecord[];
  try {
    found = readVaultList(await invoke(hostRequests.discoverObsidianVaults));
  } catch {
    store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.discoveryUnavailable));
    return;
  }
  updateRemembering(store, (state) => applyDiscovery(state, found));
}

/** Must be called from the press itself: a browser's picker needs the user's gesture. */
export async function chooseVaultFolder(store: AppStore): Promise<void> {
  const pick = folderNamePicker();
  if (!pick) {
    store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.noPicker));
    return;
  }
  let name: string;
  try {
    name = await pick();
  } catch {
    store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.folderCancelled));
    return;
  }
  updateRemembering(store, (state) => applyFolderChoice(state, name));
}

/** Sends an open, daily-note, new-note or search request for the vault the connector names. */
export function sendObsidianRequest(store: AppStore, request: ObsidianRequest): void {
  const { state, built } = prepareRequest(store.getState(), request);
  updateRemembering(store, () => state);
  if (built) handToSystem(built.uri);
}

/** The permission dialog's "Open Obsidian Search". */
export function confirmSearch(store: AppStore): void {
  store.update(closeSearchConsent);
  sendObsidianRequest(store, "search");
}

export function openVaultManager(store: AppStore): void {
  handToSystem(OBSIDIAN_VAULT_MANAGER_URI);
  store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.vaultManager));
}

/** The Obsidian tile's launch: Obsidian opens without naming a vault, whether or not the connector is open. */
export function launchObsidian(store: AppStore): void {
  handToSystem(OBSIDIAN_LAUNCH_URI);
  store.update((state) => setObsidianStatus(state, OBSIDIAN_STATUS.launched));
}
