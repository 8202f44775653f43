// One store for the live state. A change that touches the saved workspace brings the current
// desktop's record in step and hands the whole record to the autosave.

import { createContext, useCallback, useContext, useRef, useSyncExternalStore } from "react";
import { AUTOSAVE_STATUS, createAutosave, type AutosaveTimers } from "../model/autosave";
import { buildRecord, syncCurrentDesktop, type KeptRecord } from "../model/workspace";
import { shallowEqual } from "./equality";
import type { AppState } from "./types";
import { setWorkspaceStatus } from "./workspaceNotes";

export interface AppStore {
  getState(): AppState;
  subscribe(listener: () => void): () => void;
  update(change: (state: AppState) => AppState): void;
  /** Writes a waiting autosave at once (the page is going away). */
  flush(): void;
  /** Writes the workspace record at once; true when the device store took it. */
  saveNow(): boolean;
}

export interface StoreOptions {
  /** Stores the workspace record's text; throws when the device store refuses it. */
  write(text: string): void;
  timers?: AutosaveTimers;
  /** Set when the stored record must not be written over: then nothing is written, and the status line says why. */
  keepStored?: KeptRecord | null;
}

const KEPT_RECORD_STATUS: Readonly<Record<KeptRecord, string>> = {
  newer: AUTOSAVE_STATUS.newer,
  unreadable: AUTOSAVE_STATUS.unreadableKept,
};

export function createAppStore(initial: AppState, { write, timers, keepStored = null }: StoreOptions): AppStore {
  const listeners = new Set<() => void>();
  let state: AppState = { ...initial, workspace: syncCurrentDesktop(initial.workspace) };
  if (keepStored !== null) state = setWorkspaceStatus(state, KEPT_RECORD_STATUS[keepStored]);

  function update(change: (state: AppState) => AppState): void {
    const previous = state;
    let next = change(previous);
    if (next === previous) return;
    if (next.workspace !== previous.workspace) {
      next = { ...next, workspace: syncCurrentDesktop(next.workspace) };
      autosave?.schedule(buildRecord(next.workspace));
    }
    state = next;
    for (const listener of listeners) listener();
  }

  const autosave =
    keepStored === null
      ? createAutosave({ write, onStatus: (text) => update((current) => setWorkspaceStatus(current, text)), timers })
      : null;
  autosave?.schedule(buildRecord(state.workspace));

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    update,
    flush: () => autosave?.flush(),
    saveNow: () => autosave?.saveNow(buildRecord(state.workspace)) ?? false,
  };
}

export const StoreContext = createContext<AppStore | null>(null);

export function useStore(): AppStore {
  const store = useContext(StoreContext);
  if (!store) throw new Error("The views need the app store.");
  return store;
}

/** The last slice a view read: the state and selector it came from, and the value handed out. */
export interface HeldSlice<T> {
  state: AppState;
  select: (state: AppState) => T;
  value: T;
}

/**
 * The slice for the state now. The same state and selector hand back the held slice without
 * selecting again; a newly selected value equal to the held one hands back the held one, so the
 * value only changes when what it holds changes.
 */
export function nextSlice<T>(
  held: HeldSlice<T> | null,
  state: AppState,
  select: (state: AppState) => T,
  isEqual: (a: T, b: T) => boolean,
): HeldSlice<T> {
  if (held && held.state === state && held.select === select) return held;
  const fresh = select(state);
  return { state, select, value: held && isEqual(held.value, fresh) ? held.value : fresh };
}

/** The slice of the live state a view draws; the view is drawn again only when the slice changes. */
export function useAppState<T>(select: (state: AppState) => T, isEqual: (a: T, b: T) => boolean = shallowEqual): T {
  const store = useStore();
  const held = useRef<HeldSlice<T> | null>(null);
  const read = useCallback(() => {
    held.current = nextSlice(held.current, store.getState(), select, isEqual);
    return held.current.value;
  }, [store, select, isEqual]);
  return useSyncExternalStore(store.subscribe, read);
}
