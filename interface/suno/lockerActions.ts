// What the Music Locker's controls do beyond changing the live state: asking for the folder,
// copying and downloading files into it, and opening an asset's link.

import { downloadingStatus, downloadName, LOCKER_STATUS, type Clock, type StoredFile } from "../model/locker";
import { openOutside } from "../platform/downloads";
import { downloadIntoFolder, importsThroughHost, importWithHost, lockerFolderPicker, writeChosenFiles } from "../platform/locker";
import {
  addLockerLink,
  applyDownloaded,
  applyImported,
  applyLockerFolder,
  downloadRefusal,
  findLockerAsset,
  importRefusal,
  removeLockerAsset,
} from "../state/locker";
import { setSunoBusy, setSunoStatus } from "../state/suno";
import type { AppStore } from "../state/store";

const now = (): Clock => ({ nowMs: Date.now(), random: Math.random() });

function status(store: AppStore, text: string): void {
  store.update((state) => setSunoStatus(state, text));
}

/** Must be called from the press itself: a browser's picker needs the user's gesture. */
export async function chooseLockerFolder(store: AppStore): Promise<void> {
  const pick = lockerFolderPicker();
  if (!pick) return status(store, LOCKER_STATUS.noPicker);
  try {
    const folder = await pick();
    store.update((state) => applyLockerFolder(state, folder));
  } catch {
    status(store, LOCKER_STATUS.folderCancelled);
  }
}

export function addLinkToLocker(store: AppStore): void {
  store.update((state) => addLockerLink(state, now()));
}

export function removeFromLocker(store: AppStore, id: string): void {
  store.update((state) => removeLockerAsset(state, id));
}

export function openLockerAsset(store: AppStore, id: string): void {
  const url = findLockerAsset(store.getState(), id)?.sourceUrl;
  if (!url) return status(store, LOCKER_STATUS.noSourceToOpen);
  openOutside(url);
  status(store, LOCKER_STATUS.opened);
}

/** Copies files with the studio busy; the new assets go before the list held when the copy ends. */
async function runImport(store: AppStore, copy: () => Promise<StoredFile[]>): Promise<void> {
  store.update((state) => setSunoBusy(state, true));
  try {
    const files = await copy();
    if (files.length > 0) store.update((state) => applyImported(state, files, now));
  } catch {
    status(store, LOCKER_STATUS.importFailed);
  } finally {
    store.update((state) => setSunoBusy(state, false));
  }
}

/**
 * "Import Exported Files": inside the host its own dialog chooses and copies the files; in a
 * browser `openChooser` opens the step's file input, whose choice comes to `importChosenFiles`.
 */
export function importExportedFiles(store: AppStore, openChooser: () => void): void {
  const state = store.getState();
  const refusal = importRefusal(state);
  if (refusal) return status(store, refusal);
  const folder = state.view.locker.folder!;
  if (importsThroughHost()) {
    void runImport(store, () => importWithHost(folder));
    return;
  }
  openChooser();
}

export async function importChosenFiles(store: AppStore, files: readonly File[]): Promise<void> {
  if (files.length === 0) return;
  const folder = store.getState().view.locker.folder;
  if (importRefusal(store.getState()) || !folder) return status(store, LOCKER_STATUS.importNeedsBoth);
  await runImport(store, () => writeChosenFiles(folder, files));
}

export async function downloadLockerAsset(store: AppStore, id: string): Promise<void> {
  const state = store.getState();
  const asset = findLockerAsset(state, id);
  if (!asset) return;
  const refusal = downloadRefusal(state, asset);
  if (refusal) return status(store, refusal);
  store.update((current) => setSunoStatus(setSunoBusy(current, true), downloadingStatus(asset.label)));
  try {
    const saved = await downloadIntoFolder(state.view.locker.folder!, asset.sourceUrl!, downloadName(asset), (received) =>
      status(store, downloadingStatus(asset.label, received)),
    );
    store.update((current) => applyDownloaded(current, asset, saved.fileName, saved.sizeBytes));
  } catch {
    status(store, LOCKER_STATUS.downloadFailed);
  } finally {
    store.update((current) => setSunoBusy(current, false));
  }
}
