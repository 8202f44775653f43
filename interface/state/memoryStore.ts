// A store over one state value held in memory, telling its listeners of every change: the stand-in the
// state tests drive their asynchronous operations with.

import type { ChatStore } from "./chat";
import type { AppState } from "./types";

export function memoryStore(initial: AppState): ChatStore {
  let state = initial;
  const listeners = new Set<() => void>();
  return {
    getState: () => state,
    update(next) {
      const changed = next(state);
      if (changed === state) return;
      state = changed;
      for (const listener of listeners) listener();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
