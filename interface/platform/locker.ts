// The Music Locker's folder and file work. Inside the host the host holds the chosen folder open
// and does every write itself (the page knows the folder by an opaque handle and its name); in a
// Chromium browser the File System Access API's directory handle does; elsewhere there is no
// folder access at all.

import { lockerFileName, numberedFileName, type StoredFile } from "../model/locker";
import { hasHostBridge, invoke, listen } from "./host";
import { hostRequests } from "./requests";

interface WritableFile {
  createWritable(): Promise<{ write(data: Blob): Promise<void>; close(): Promise<void> }>;
}

export interface WritableDirectory {
  name: string;
  getFileHandle(name: string, options: { create: boolean }): Promise<WritableFile>;
}

type ReadWritePicker = (options: { mode: "readwrite" }) => Promise<WritableDirectory>;

/** Access to the chosen folder for this run: the host's handle, or a browser's directory handle. */
export type LockerFolder = { name: string; handle: string } | { name: string; directory: WritableDirectory };

const PROGRESS_CHANNEL = "locker-download-progress";

function browserPicker(): ReadWritePicker | null {
  const picker = (window as Window & { showDirectoryPicker?: ReadWritePicker }).showDirectoryPicker;
  return typeof picker === "function" ? picker.bind(window) : null;
}

/** The folder picker with read and write access this platform offers, or null when it has none. */
export function lockerFolderPicker(): (() => Promise<LockerFolder>) | null {
  if (hasHostBridge()) return () => invoke(hostRequests.lockerChooseFolder);
  const picker = browserPicker();
  if (!picker) return null;
  return async () => {
    const directory = await picker({ mode: "readwrite" });
    return { name: directory.name, directory };
  };
}

/** Inside the host the host's own file dialog chooses and copies the files; a browser uses a file input. */
export function importsThroughHost(): boolean {
  return hasHostBridge();
}

/** Shows the host's file dialog and copies the chosen files into the folder; none when cancelled. */
export async function importWithHost(folder: LockerFolder): Promise<StoredFile[]> {
  if (!("handle" in folder)) throw new Error("The Folder Belongs To The Browser.");
  const answer = await invoke(hostRequests.lockerImportFiles, { handle: folder.handle });
  return answer.files;
}

function isNotFound(error: unknown): boolean {
  return error instanceof DOMException && error.name === "NotFoundError";
}

/** The first numbered form of `fileName` that names nothing in the folder yet. */
async function freeFileName(directory: WritableDirectory, fileName: string): Promise<string> {
  for (let attempt = 0; ; attempt += 1) {
    const candidate = numberedFileName(fileName, attempt);
    try {
      await directory.getFileHandle(candidate, { create: false });
    } catch (error) {
      if (isNotFound(error)) return candidate;
      throw error;
    }
  }
}

/** Writes the blob under its locker file name, never over a file already in the folder. */
export async function writeBlob(directory: WritableDirectory, name: string, blob: Blob, nowMs = Date.now()): Promise<string> {
  const fileName = await freeFileName(directory, lockerFileName(name, nowMs));
  const writable = await (await directory.getFileHandle(fileName, { create: true })).createWritable();
  await writable.write(blob);
  await writable.close();
  return fileName;
}

/** Writes files chosen in the browser's file input into the folder, in their order. */
export async function writeChosenFiles(folder: LockerFolder, files: readonly File[]): Promise<StoredFile[]> {
  if (!("directory" in folder)) throw new Error("The Folder Belongs To The App.");
  const stored: StoredFile[] = [];
  for (const file of files) {
    stored.push({ name: file.name, fileName: await writeBlob(folder.directory, file.name, file), sizeBytes: file.size });
  }
  return stored;
}

/**
 * Downloads a link into the folder under the locker file name of `name`. Refused: a failure
 * status, an empty body and a web page (a content type naming text/html). `onProgress` hears how
 * many bytes have arrived while the host downloads.
 */
export async function downloadIntoFolder(
  folder: LockerFolder,
  url: string,
  name: string,
  onProgress: (receivedBytes: number) => void,
): Promise<{ fileName: string; sizeBytes: number }> {
  if ("handle" in folder) {
    const stop = listen<{ receivedBytes?: unknown }>(PROGRESS_CHANNEL, (payload) => {
      if (typeof payload?.receivedBytes === "number") onProgress(payload.receivedBytes);
    });
    try {
      return await invoke(hostRequests.lockerDownload, { handle: folder.handle, url, fileName: name });
    } finally {
      stop();
    }
  }
  const response = await fetch(url);
  if (!response.ok || (response.headers.get("content-type") ?? "").toLowerCase().includes("text/html")) {
    throw new Error("The Link Did Not Answer With A File.");
  }
  const body = await response.blob();
  if (body.size === 0) throw new Error("The Link Answered With An Empty File.");
  return { fileName: await writeBlob(folder.directory, name, body), sizeBytes: body.size };
}
