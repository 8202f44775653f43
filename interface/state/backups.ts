// Snapshots from the Backups tab (and the companion studio): saving one to the device store,
// restoring one, and downloading one as a JSON file, optionally opening Google Drive for the
// upload. Every outcome goes to the curator note.

import { addSnapshot, buildSnapshot, restoreSnapshot, snapshotLabel, SNAPSHOTS_KEY, type SnapshotRecord } from "../model/snapshots";
import { slugOf } from "../model/slug";
import { writeDeviceStore } from "../platform/deviceStore";
import { downloadJson, downloadNote, openOutside } from "../platform/downloads";
import { setCuratorNote, type AppState } from "./appState";
import { withView, withWorkspace } from "./change";
import { refreshFocusClock } from "./focus";
import type { AppStore } from "./store";

export const BACKUP_NOTES = {
  saved: "Local Snapshot Saved. Keep A Downloaded Copy For Additional Protection.",
  notStored: "This Device Refused To Store The Snapshot. It Stays Listed Until Nestglow Closes; Use Export JSON To Keep A Copy.",
  json: "Snapshot JSON Downloaded.",
  drive: "Backup Downloaded. Upload The JSON File In Google Drive To Complete The Cloud Copy.",
  downloadFailed: "The Snapshot Could Not Be Downloaded.",
} as const;

export const GOOGLE_DRIVE_URL = "https://drive.google.com/drive/u/0/my-drive";

/** Shows the new list; the note tells whether the device store took it. */
export function snapshotListSaved(state: AppState, snapshots: readonly SnapshotRecord[], stored: boolean): AppState {
  return setCuratorNote(withView(state, { snapshots }), stored ? BACKUP_NOTES.saved : BACKUP_NOTES.notStored);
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

/** Takes a snapshot of the live workspace, puts it first in the list and writes the list at once. */
export function saveSnapshot(store: AppStore, nowMs: number = Date.now()): void {
  const { workspace, view } = store.getState();
  const snapshots = addSnapshot(view.snapshots, buildSnapshot(workspace, nowMs));
  let stored = true;
  try {
    writeDeviceStore(SNAPSHOTS_KEY, JSON.stringify(snapshots));
  } catch {
    stored = false;
  }
  store.update((state) => snapshotListSaved(state, snapshots, stored));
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
