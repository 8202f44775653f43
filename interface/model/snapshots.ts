// Local snapshots: copies of the whole workspace kept in the device store, newest first.

export const SNAPSHOTS_KEY = "nestglow-local-snapshots-v1";
export const SNAPSHOT_LIMIT = 20;

export interface SnapshotRecord {
  /** The creation time in milliseconds, in decimal digits. */
  id: string;
  label: string;
  /** ISO 8601 UTC timestamp with milliseconds. */
  createdAt: string;
  /** The workspace at that moment, without the record version. */
  data: Record<string, unknown>;
}

/** The stored list as stored; a missing key, text that is not JSON or a value that is not a list gives an empty list. */
export function parseSnapshotList(text: string | null): SnapshotRecord[] {
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? (value as SnapshotRecord[]) : [];
  } catch {
    return [];
  }
}
