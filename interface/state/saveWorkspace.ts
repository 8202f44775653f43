// Saving the workspace at once, from the start menu.

import type { AppStore } from "./store";
import { setCuratorNote } from "./workspaceNotes";

export const SAVED_NOTE = "Workspace Saved Locally.";

/**
 * Writes the workspace record now. The store sets the workspace status line either way; only a
 * write the device store took leaves the note that it was saved.
 */
export function saveWorkspaceNow(store: AppStore): boolean {
  const saved = store.saveNow();
  if (saved) store.update((state) => setCuratorNote(state, SAVED_NOTE));
  return saved;
}
