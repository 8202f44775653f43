// The Music Locker's changes to the live state. The asset list and folder name are saved with
// the Suno project; the folder access, rights confirmation and fields live only in this run. The
// Suno studio's status line and busy flag are shared with the rest of the studio.

import {
  addAssets,
  folderReadyStatus,
  importedAsset,
  importedStatus,
  linkAsset,
  LOCKER_STATUS,
  markStored,
  removeAsset,
  savedStatus,
  type Clock,
  type StoredFile,
} from "../model/locker";
import type { LockerAsset, MusicLocker } from "../model/records";
import type { LockerFolder } from "../platform/locker";
import { withView, withWorkspace } from "./change";
import { setSunoStatus } from "./suno";
import type { AppState, LockerView } from "./types";

export const initialLockerView: LockerView = {
  folder: null,
  rightsConfirmed: false,
  link: "",
  displayName: "",
  assetType: "song",
};

export type LockerFields = Pick<LockerView, "link" | "displayName" | "assetType" | "rightsConfirmed">;

function withLockerView(state: AppState, change: Partial<LockerView>): AppState {
  return withView(state, { locker: { ...state.view.locker, ...change } });
}

function withLocker(state: AppState, locker: MusicLocker): AppState {
  return withWorkspace(state, { sunoWorkflow: { ...state.workspace.sunoWorkflow, locker } });
}

function lockerOf(state: AppState): MusicLocker {
  return state.workspace.sunoWorkflow.locker;
}

export function setLockerFields(state: AppState, change: Partial<LockerFields>): AppState {
  return withLockerView(state, change);
}

export function applyLockerFolder(state: AppState, folder: LockerFolder): AppState {
  const chosen = withLocker(withLockerView(state, { folder }), { ...lockerOf(state), folderName: folder.name });
  return setSunoStatus(chosen, folderReadyStatus(folder.name));
}

/** "Add To Music Locker": the link becomes the newest asset and the fields empty, or the status says why not. */
export function addLockerLink(state: AppState, clock: Clock): AppState {
  const { link, displayName, assetType } = state.view.locker;
  const asset = linkAsset({ link, displayName, assetType }, clock);
  if (typeof asset === "string") return setSunoStatus(state, asset);
  const added = withLocker(withLockerView(state, { link: "", displayName: "" }), addAssets(lockerOf(state), [asset]));
  return setSunoStatus(added, LOCKER_STATUS.linkAdded);
}

export function removeLockerAsset(state: AppState, id: string): AppState {
  return setSunoStatus(withLocker(state, removeAsset(lockerOf(state), id)), LOCKER_STATUS.removed);
}

/** Why an import cannot start now, or null when it can. */
export function importRefusal(state: AppState): string | null {
  if (!state.view.locker.rightsConfirmed) return LOCKER_STATUS.importNeedsRights;
  if (!state.view.locker.folder) return LOCKER_STATUS.importNeedsFolder;
  return null;
}

/** Why the asset cannot be downloaded now, or null when it can. */
export function downloadRefusal(state: AppState, asset: LockerAsset): string | null {
  if (!asset.sourceUrl) return LOCKER_STATUS.downloadNoLink;
  if (!state.view.locker.rightsConfirmed) return LOCKER_STATUS.downloadNeedsRights;
  if (!state.view.locker.folder) return LOCKER_STATUS.downloadNeedsFolder;
  return null;
}

export function findLockerAsset(state: AppState, id: string): LockerAsset | undefined {
  return lockerOf(state).assets.find((asset) => asset.id === id);
}

/** Imported files go first, in their order, before the list held now. */
export function applyImported(state: AppState, files: readonly StoredFile[], clock: () => Clock): AppState {
  const assets = files.map((file) => importedAsset(file, clock()));
  const locker = lockerOf(state);
  return setSunoStatus(withLocker(state, addAssets(locker, assets)), importedStatus(files.length, locker.folderName));
}

/** A finished download marks the asset (found in the list held now) as stored. */
export function applyDownloaded(state: AppState, asset: LockerAsset, fileName: string, sizeBytes: number): AppState {
  const locker = lockerOf(state);
  return setSunoStatus(withLocker(state, markStored(locker, asset.id, fileName, sizeBytes)), savedStatus(asset.label, locker.folderName));
}
