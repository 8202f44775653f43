// The workspace record's format versions: the version this build writes, the steps that bring an
// older record up to it, and what a stored text is to this build (missing, readable, written by
// a newer build, or unreadable).

import { isRecord, type Loose } from "./storedValues";

export const WORKSPACE_VERSION = 1;

/** Where a stored text this build cannot read is kept, once, before defaults are written over it. */
export const WORKSPACE_BACKUP_KEY = "nestglow-workspace-unreadable-v1";

/**
 * Each entry upgrades a record of the version it is keyed by to a later version; a record is
 * passed through the steps until it reaches `WORKSPACE_VERSION`. Raising the version adds the step
 * from the version before.
 */
export const WORKSPACE_MIGRATIONS: Readonly<Record<number, (record: Loose) => Loose>> = {};

/**
 * The record brought up to this build's version, or null when no chain of steps leads there (a
 * version that is missing, not a number, newer, or older than every step).
 */
export function upgradeWorkspaceRecord(
  record: Loose,
  migrations: Readonly<Record<number, (record: Loose) => Loose>> = WORKSPACE_MIGRATIONS,
): Loose | null {
  let current = record;
  while (current.version !== WORKSPACE_VERSION) {
    const version = current.version;
    if (typeof version !== "number" || version > WORKSPACE_VERSION || !Object.hasOwn(migrations, version)) return null;
    const next = migrations[version](current);
    if (!isRecord(next) || typeof next.version !== "number" || next.version <= version) return null;
    current = next;
  }
  return current;
}

export type StoredWorkspace =
  /** Nothing is stored: a new workspace. */
  | { kind: "none" }
  /** A record this build reads, brought up to its version. */
  | { kind: "readable"; record: Loose }
  /** A record of a later version than this build knows: it is never written over. */
  | { kind: "newer"; version: number }
  /** Text that does not parse, or a value this build has no way to read. */
  | { kind: "unreadable" };

export function readStoredWorkspace(text: string | null): StoredWorkspace {
  if (text === null) return { kind: "none" };
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return { kind: "unreadable" };
  }
  if (!isRecord(value)) return { kind: "unreadable" };
  if (typeof value.version === "number" && value.version > WORKSPACE_VERSION) return { kind: "newer", version: value.version };
  const record = upgradeWorkspaceRecord(value);
  return record === null ? { kind: "unreadable" } : { kind: "readable", record };
}
