// Snapshots from the Backups tab (and the companion studio): saving one to the device store,
// restoring one, and downloading one as a JSON file, optionally opening Google Drive for the
// upload. Every outcome goes to the curator note; a snapshot the device store refused is also
// reported beside the button that asked for it, since the Backups tab does not show the note.

import { addSnapshot, buildSnapshot, restoreSnapshot, snapshotLabel, SNAPSHOTS_KEY, type SnapshotRecord } from "../model/snapshots";
import { slugOf } from "../model/slug";
import { storeRefusalOf, type StoreRefusal } from "../model/storeRefusal";
import { writeDeviceStore } from "../platform/deviceStore";
import { downloadJson, downloadNote, openOutside } from "../platform/downloads";
import { withView, withWorkspace } from "./change";
import { refreshFocusClock } from "./focus";
import type { AppStore } from "./store";
import type { AppState, BackupsView, SnapshotPlace } from "./types";
import { setCuratorNote } from "./workspaceNotes";

export const BACKUP_NOTES = {
  saved: "Local Snapshot Saved. Keep A Downloaded Copy For Additional Protection.",
  full: "Device Storage Is Full, So The Snapshot Was Not Saved.",
  refused: "This Device Refused To Store The Snapshot, So It Was Not Saved.",
  json: "Snapshot JSON Downloaded.",
  drive: "Backup Downloaded. Upload The JSON File In Google Drive To Complete The Cloud Copy.",
  downloadFailed: "The Snapshot Could Not Be Downloaded.",
} as const;

export const GOOGLE_DRIVE_URL = "https://drive.google.com/drive/u/0/my-drive";

export function initialBackupsView(snapshots: readonly SnapshotRecord[]): BackupsView {
  return { snapshots, refusal: null };
}

/** The device store took the new list: it is shown and the note says so. */
export function snapshotListSaved(state: AppState, snapshots: readonly SnapshotRecord[]): AppState {
  return setCuratorNote(withView(state, { backups: { snapshots, refusal: null } }), BACKUP_NOTES.saved);
}

/** The device store refused the new list: the shown list stays as stored, and the refusal is told where it was asked for. */
export function snapshotListRefused(state: AppState, refusal: StoreRefusal, place: SnapshotPlace): AppState {
  const text = refusal === "full" ? BACKUP_NOTES.full : BACKUP_NOTES.refused;
  return setCuratorNote(withView(state, { backups: { ...state.view.backups, refusal: { place, text } } }), text);
}

/**
 * Replaces the workspace from the snapshot; a snapshot without data changes nothing. The focus
 * timer's clock moves to now, so a restored session whose end has passed completes at once.
 */
export function snapshotRestored(state: AppState, snapshot: unknown, nowMs: number = Date.now()): AppState {
  const workspace = restoreSnapshot(state.workspace, snapshot, state.view.windowSize);
  if (workspace === state.workspace) return state;
  return setCuratorNote(refreshFocusClock(withWorkspace(state, workspace), nowMs), `Restored ${snapshotLabel(snapshot)}.`);
}

/**
 * Takes a snapshot of the live workspace, puts it first in the list and writes the list at once.
 * The list shown changes only when the device store took it. True when the snapshot was stored.
 */
export function saveSnapshot(store: AppStore, nowMs: number = Date.now(), place: SnapshotPlace = "backups"): boolean {
  const { workspace, view } = store.getState();
  const snapshots = addSnapshot(view.backups.snapshots, buildSnapshot(workspace, nowMs));
  try {
    writeDeviceStore(SNAPSHOTS_KEY, JSON.stringify(snapshots));
  } catch (error) {
    store.update((state) => snapshotListRefused(state, storeRefusalOf(error), place));
    return false;
  }
  store.update((state) => snapshotListSaved(state, snapshots));
  return true;
}

function failureText(error: unknown): string {
  return error instanceof Error && error.message ? error.message : BACKUP_NOTES.downloadFailed;
}

/** Downloads the snapshot as `{slug}.json`; with `toDrive`, then opens Google Drive for the upload. */
export async function exportSnapshot(store: AppStore, snapshot: SnapshotRecord, toDrive: boolean): Promise<void> {
  let note: string;
  try {
    const savedName = await downloadJson(snapshot, `${slugOf(snapshotLabel(snapshot))}.json`);
    if (toDrive) openOutside(GOOGLE_DRIVE_URL);
    note = downloadNote(toDrive ? BACKUP_NOTES.drive : BACKUP_NOTES.json, savedName);
  } catch (error) {
    note = failureText(error);
  }
  store.update((state) => setCuratorNote(state, note));
}
