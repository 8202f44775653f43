// One store for the live state. A change that touches the saved workspace brings the current
// desktop's record in step and hands the whole record to the autosave.

import { createContext, useContext, useSyncExternalStore } from "react";
import { createAutosave, type AutosaveTimers } from "../model/autosave";
import { buildRecord, syncCurrentDesktop } from "../model/workspace";
import { setWorkspaceStatus, type AppState } from "./appState";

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
}

export function createAppStore(initial: AppState, { write, timers }: StoreOptions): AppStore {
  const listeners = new Set<() => void>();
  let state: AppState = { ...initial, workspace: syncCurrentDesktop(initial.workspace) };

  function update(change: (state: AppState) => AppState): void {
    const previous = state;
    let next = change(previous);
    if (next === previous) return;
    if (next.workspace !== previous.workspace) {
      next = { ...next, workspace: syncCurrentDesktop(next.workspace) };
      autosave.schedule(buildRecord(next.workspace));
    }
    state = next;
    for (const listener of listeners) listener();
  }

  const autosave = createAutosave({
    write,
    onStatus: (text) => update((current) => setWorkspaceStatus(current, text)),
    timers,
  });
  autosave.schedule(buildRecord(state.workspace));

  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    update,
    flush: () => autosave.flush(),
    saveNow: () => autosave.saveNow(buildRecord(state.workspace)),
  };
}

export const StoreContext = createContext<AppStore | null>(null);

export function useStore(): AppStore {
  const store = useContext(StoreContext);
  if (!store) throw new Error("The canvas views need the app store.");
  return store;
}

export function useAppState(): AppState {
  const store = useStore();
  return useSyncExternalStore(store.subscribe, store.getState);
}
