import { snapshotLabel, snapshotTime } from "../../model/snapshots";
import type { AppState } from "../../state/types";
import { exportSnapshot, saveSnapshot, snapshotRestored } from "../../state/backups";
import { useAppState, useStore } from "../../state/store";
import { NoteLine } from "./CuratorNote";
import { SnapshotRefusal } from "../../ui/SnapshotRefusal";

const selectSnapshots = (state: AppState) => state.view.backups.snapshots;
const identical = Object.is;

const DRIVE_NOTE =
  "Google Drive Export Downloads A Backup And Opens Drive For Upload. Direct Cloud Sync Requires Your Own Google OAuth Configuration.";

/** Local snapshots: save one, and restore or download each listed one. */
export function BackupsTab() {
  const store = useStore();
  const snapshots = useAppState(selectSnapshots, identical);
  return (
    <section className="curator-section backup-section" aria-label="Snapshots And Backups">
      <p className="curator-kicker">Recovery</p>
      <h3 className="curator-heading">Snapshots Protect This Workspace.</h3>
      <button type="button" className="snapshot-save" onClick={() => saveSnapshot(store)}>
        Save Local Snapshot
      </button>
      <SnapshotRefusal place="backups" />
      {snapshots.length === 0 ? (
        <p className="snapshot-empty">No Snapshots Yet. Save One Before Making Big Changes.</p>
      ) : (
        <ul className="snapshot-list">
          {snapshots.map((snapshot, index) => (
            <li key={index} className="snapshot-row">
              <span className="snapshot-text">
                <strong>{snapshotLabel(snapshot)}</strong>
                <small>{snapshotTime(snapshot)}</small>
              </span>
              <span className="snapshot-actions">
                <button type="button" onClick={() => store.update((state) => snapshotRestored(state, snapshot))}>
                  Restore
                </button>
                <button type="button" onClick={() => void exportSnapshot(store, snapshot, false)}>
                  Export JSON
                </button>
                <button type="button" onClick={() => void exportSnapshot(store, snapshot, true)}>
                  Export To Google Drive
                </button>
              </span>
            </li>
          ))}
        </ul>
      )}
      <NoteLine text={DRIVE_NOTE} />
    </section>
  );
}
