// Exporting the current desktop as a pack file and importing a pack as a new desktop. Every
// outcome is reported in the curator note.

import {
  buildDesktopPack,
  desktopPackFileName,
  PACK_ERRORS,
  readDesktopPack,
  type DesktopPack,
  type ImportedPack,
} from "../model/desktopPack";
import { currentDesktopIn } from "../model/geometry";
import { downloadJson, downloadNote } from "../platform/downloads";
import type { WorkspaceState } from "../model/workspace";
import type { AppState } from "./types";
import { setCuratorNote } from "./workspaceNotes";
import { mergeCustomItems } from "../model/customItems";
import { withWorkspace } from "./change";
import { appendDesktop, freeDesktopId } from "./desktops";
import type { AppStore } from "./store";

export const PACK_NOTES = {
  downloaded: "Desktop Pack Downloaded. Share The .nestglow.json File With Someone You Trust.",
  downloadFailed: "The Desktop Pack Could Not Be Saved.",
  imported: (label: string) => `Imported ${label}. It Is Now Saved As Its Own Desktop.`,
} as const;

/** The current desktop's pack and the file name it is downloaded under. */
export function desktopPackDownload(workspace: WorkspaceState, nowMs: number): { pack: DesktopPack; fileName: string } {
  const current = currentDesktopIn(workspace.desktopOptions, workspace.desktopId);
  return { pack: buildDesktopPack(workspace, nowMs), fileName: desktopPackFileName(current?.label ?? "") };
}

/** The message of a failure, or the fallback when it carries none. */
function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== "" ? error.message : fallback;
}

/** Adds the imported desktop and opens it, then takes the pack's mode, card settings and mood. */
export function applyDesktopPack(state: AppState, pack: ImportedPack, nowMs: number): AppState {
  const { desktopOptions } = state.workspace;
  const taken = desktopOptions.some((desktop) => desktop.id === pack.desktop.id);
  const desktop = taken ? { ...pack.desktop, id: freeDesktopId(desktopOptions, "desktop-pack-", nowMs) } : pack.desktop;
  let next = appendDesktop(state, desktop);
  if (pack.mode) next = withWorkspace(next, { mode: pack.mode });
  if (pack.groupSettings) next = withWorkspace(next, { groupSettings: { ...next.workspace.groupSettings, ...pack.groupSettings } });
  if (pack.customItems) next = withWorkspace(next, { customItems: mergeCustomItems(next.workspace.customItems, pack.customItems) });
  if (pack.mood) {
    const { moodOptions } = next.workspace;
    const { id: packId } = pack.mood;
    if (moodOptions.some((mood) => mood.id === packId)) {
      next = withWorkspace(next, { moodId: packId });
    } else {
      const mood = { ...pack.mood, id: freeDesktopId(moodOptions, "shared-mood-", nowMs) };
      next = withWorkspace(next, { moodOptions: [...moodOptions, mood], moodId: mood.id });
    }
  }
  return setCuratorNote(next, PACK_NOTES.imported(desktop.label));
}

/** Imports the text of a pack file; a file that is not JSON or not a usable pack changes nothing but the note. */
export function importDesktopPackText(state: AppState, text: string, nowMs: number): AppState {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    return setCuratorNote(state, messageOf(error, PACK_ERRORS.unknown));
  }
  const reading = readDesktopPack(value, nowMs);
  return reading.ok ? applyDesktopPack(state, reading.pack, nowMs) : setCuratorNote(state, reading.message || PACK_ERRORS.unknown);
}

/** Reads the chosen file and imports it. */
export async function importDesktopPackFile(store: AppStore, file: Blob): Promise<void> {
  let text: string;
  try {
    text = await file.text();
  } catch (error) {
    store.update((state) => setCuratorNote(state, messageOf(error, PACK_ERRORS.unknown)));
    return;
  }
  store.update((state) => importDesktopPackText(state, text, Date.now()));
}

/** Downloads the current desktop's pack; the note names the file it was saved as. */
export async function exportDesktopPack(store: AppStore): Promise<void> {
  const { pack, fileName } = desktopPackDownload(store.getState().workspace, Date.now());
  try {
    const saved = await downloadJson(pack, fileName);
    store.update((state) => setCuratorNote(state, downloadNote(PACK_NOTES.downloaded, saved)));
  } catch (error) {
    store.update((state) => setCuratorNote(state, messageOf(error, PACK_NOTES.downloadFailed)));
  }
}
