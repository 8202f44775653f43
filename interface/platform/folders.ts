// Asking the user for a folder and learning only its name; nothing inside it is read. Inside the
// host its native folder dialog answers the name; in a browser that has a directory picker the
// picker's handle gives it.

import { hasHostBridge, invoke } from "./host";
import { hostRequests } from "./requests";

interface NamedHandle {
  name: string;
}

type DirectoryPicker = () => Promise<NamedHandle>;

/** Resolves with the chosen folder's name; rejects when the choice is cancelled or fails. */
export type FolderNamePicker = () => Promise<string>;

function namedFolder(name: unknown): string {
  if (typeof name !== "string" || name.trim() === "") throw new Error("The Chosen Folder Has No Name.");
  return name;
}

/** The picker this platform offers, or null when it has none. */
export function folderNamePicker(): FolderNamePicker | null {
  if (hasHostBridge()) return async () => namedFolder((await invoke(hostRequests.chooseFolderName))?.name);
  const picker = (window as Window & { showDirectoryPicker?: DirectoryPicker }).showDirectoryPicker;
  if (typeof picker !== "function") return null;
  return async () => namedFolder((await picker.call(window)).name);
}
