// Coalesced writing of the workspace record: a burst of changes becomes one write once the
// changes have paused, and the outcome is reported as the workspace status line.

import { storeRefusalOf } from "./storeRefusal";

export const AUTOSAVE_STATUS = {
  ready: "Autosave Ready",
  autosaved: "Autosaved Locally",
  savedNow: "Saved Locally Just Now",
  refused: "Autosave Needs Browser Storage Permission",
  full: "Device Storage Is Full. Recent Changes Are Kept Until Nestglow Closes.",
  newer: "This Workspace Was Saved By A Newer Nestglow. Changes Are Not Saved Here.",
  unreadableKept: "The Saved Workspace Could Not Be Read Or Copied Aside. Changes Are Not Saved Here.",
} as const;

/** The status lines that mean changes are not being stored; the canvas shows them too, not only the start menu. */
export const UNSAVED_STATUSES: readonly string[] = [
  AUTOSAVE_STATUS.full,
  AUTOSAVE_STATUS.refused,
  AUTOSAVE_STATUS.newer,
  AUTOSAVE_STATUS.unreadableKept,
];

export const AUTOSAVE_DELAY_MS = 180;

export interface AutosaveTimers {
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export interface AutosaveOptions {
  /** Stores the record's text; throws when the store refuses it. */
  write(text: string): void;
  onStatus(text: string): void;
  delayMs?: number;
  timers?: AutosaveTimers;
}

export interface Autosave {
  /** Writes this record once no further record arrives within the quiet period. */
  schedule(record: unknown): void;
  /** Writes a waiting record at once (before the page goes away); nothing happens when none waits. */
  flush(): void;
  /** Writes the record at once; a waiting autosave still follows. True when the store took it. */
  saveNow(record: unknown): boolean;
}

const globalTimers: AutosaveTimers = {
  setTimeout: (callback, ms) => globalThis.setTimeout(callback, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof globalThis.setTimeout>),
};

export function createAutosave({ write, onStatus, delayMs = AUTOSAVE_DELAY_MS, timers = globalTimers }: AutosaveOptions): Autosave {
  let waiting: { record: unknown; handle: unknown } | null = null;

  function store(record: unknown, successStatus: string): boolean {
    try {
      write(JSON.stringify(record));
    } catch (error) {
      onStatus(storeRefusalOf(error) === "full" ? AUTOSAVE_STATUS.full : AUTOSAVE_STATUS.refused);
      return false;
    }
    onStatus(successStatus);
    return true;
  }

  function writeWaiting(): void {
    if (waiting === null) return;
    const { record } = waiting;
    waiting = null;
    store(record, AUTOSAVE_STATUS.autosaved);
  }

  return {
    schedule(record) {
      if (waiting !== null) timers.clearTimeout(waiting.handle);
      waiting = { record, handle: timers.setTimeout(writeWaiting, delayMs) };
    },
    flush() {
      if (waiting === null) return;
      timers.clearTimeout(waiting.handle);
      writeWaiting();
    },
    saveNow(record) {
      return store(record, AUTOSAVE_STATUS.savedNow);
    },
  };
}
