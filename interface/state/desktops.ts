// The desktop collection: opening, creating, recommending, changing, removing and renaming
// desktops. Each operation leaves its message in the curator note.

import { DEFAULT_POSITIONS, DEFAULT_SIZES, type Desktop, type Position, type Size } from "../model/catalogue";
import { isRecord } from "../model/storedValues";
import { syncCurrentDesktop } from "../model/workspace";
import { currentDesktopIn } from "../model/geometry";
import { withView, withWorkspace } from "./change";
import { setPopups } from "./popups";
import type { AppState } from "./types";
import { setCuratorNote } from "./workspaceNotes";

export const DESKTOP_NOTES = {
  created: "Created A New Desktop. Give It A Name And Purpose.",
  recommended: "AI Created A Focus Flow Desktop From Your Suno, Notes, And Connector Activity.",
  changed: "Desktop Updated. Drag And Resize Its Groups To Continue Customizing.",
  keepOne: "Keep At Least One Desktop Available.",
  removed: "Selected Desktop Removed From This Prototype.",
} as const;

export const DESKTOP_LABEL_MAX = 28;
export const DESKTOP_SUBTITLE_MAX = 36;

function copyEntries<T extends object>(map: unknown): Record<string, T> {
  return isRecord(map) ? Object.fromEntries(Object.entries(map).map(([id, entry]) => [id, { ...(entry as T) }])) : {};
}

/** The catalogue defaults with the desktop's own positions and sizes laid over them. */
export function layoutOfDesktop(desktop: Pick<Desktop, "positions" | "sizes">): {
  positions: Record<string, Position>;
  sizes: Record<string, Size>;
} {
  return {
    positions: { ...copyEntries<Position>(DEFAULT_POSITIONS), ...copyEntries<Position>(desktop.positions) },
    sizes: { ...copyEntries<Size>(DEFAULT_SIZES), ...copyEntries<Size>(desktop.sizes) },
  };
}

/** An id not yet in the list: the wanted one, or the same prefix with the next free number. */
export function freeDesktopId(desktops: readonly Pick<Desktop, "id">[], prefix: string, wanted: number): string {
  const taken = new Set(desktops.map((desktop) => desktop.id));
  let number = wanted;
  while (taken.has(`${prefix}${number}`)) number += 1;
  return `${prefix}${number}`;
}

/** Makes the desktop current: its first card is selected and its layout becomes the live one. */
export function showDesktop(state: AppState, desktop: Desktop): AppState {
  const shown = withWorkspace(state, { desktopId: desktop.id, ...layoutOfDesktop(desktop) });
  const firstGroupId = Array.isArray(desktop.groupIds) ? desktop.groupIds[0] : undefined;
  return typeof firstGroupId === "string" ? withView(shown, { selectedGroupId: firstGroupId }) : shown;
}

/** Adds the desktop at the end of the list and shows it. */
export function appendDesktop(state: AppState, desktop: Desktop): AppState {
  const kept = withWorkspace(state, syncCurrentDesktop(state.workspace));
  return showDesktop(withWorkspace(kept, { desktopOptions: [...kept.workspace.desktopOptions, desktop] }), desktop);
}

/** Opens the desktop with this id (the first desktop when none has it) and closes the desktop menu. */
export function openDesktop(state: AppState, desktopId: string): AppState {
  const kept = withWorkspace(state, syncCurrentDesktop(state.workspace));
  const { desktopOptions } = kept.workspace;
  const target = desktopOptions.find((desktop) => desktop.id === desktopId) ?? desktopOptions[0];
  const closed = setPopups(kept, { desktopMenu: false });
  return target ? showDesktop(closed, target) : closed;
}

/** A new desktop holding the current desktop's cards in their live layout; the layout stays as it is. */
export function createDesktop(state: AppState, nowMs: number): AppState {
  const { desktopOptions, desktopId, positions, sizes } = state.workspace;
  const current = currentDesktopIn(desktopOptions, desktopId);
  const desktop: Desktop = {
    id: freeDesktopId(desktopOptions, "desktop-", nowMs),
    label: "New Desktop",
    subtitle: "Choose A Purpose",
    groupIds: Array.isArray(current?.groupIds) ? [...current.groupIds] : [],
    positions: copyEntries<Position>(positions),
    sizes: copyEntries<Size>(sizes),
  };
  const kept = withWorkspace(state, syncCurrentDesktop(state.workspace));
  const added = withWorkspace(kept, { desktopOptions: [...kept.workspace.desktopOptions, desktop], desktopId: desktop.id });
  return setCuratorNote(setPopups(added, { desktopMenu: true }), DESKTOP_NOTES.created);
}

/** A copy of the second desktop (the first when it is alone) as "Desktop {n}", opened. */
export function recommendDesktop(state: AppState): AppState {
  const { desktopOptions } = state.workspace;
  const base = desktopOptions[1] ?? desktopOptions[0];
  const id = freeDesktopId(desktopOptions, "desktop-", desktopOptions.length + 1);
  const desktop: Desktop = {
    id,
    label: `Desktop ${id.slice("desktop-".length)}`,
    subtitle: "AI Focus Flow",
    groupIds: Array.isArray(base?.groupIds) ? [...base.groupIds] : [],
    positions: copyEntries<Position>(base?.positions),
    sizes: copyEntries<Size>(base?.sizes),
  };
  return setCuratorNote(appendDesktop(state, desktop), DESKTOP_NOTES.recommended);
}

function replaceCurrent(state: AppState, change: Partial<Desktop>): AppState {
  const { desktopOptions, desktopId } = state.workspace;
  const current = currentDesktopIn(desktopOptions, desktopId);
  if (!current) return state;
  return withWorkspace(state, {
    desktopOptions: desktopOptions.map((desktop) => (desktop === current ? { ...desktop, ...change } : desktop)),
  });
}

export function markDesktopChanged(state: AppState): AppState {
  return setCuratorNote(replaceCurrent(state, { subtitle: "Custom Workspace" }), DESKTOP_NOTES.changed);
}

/** Removes the current desktop and opens the first remaining one; the last desktop stays. */
export function removeDesktop(state: AppState): AppState {
  const { desktopOptions, desktopId } = state.workspace;
  if (desktopOptions.length <= 1) return setCuratorNote(state, DESKTOP_NOTES.keepOne);
  const current = currentDesktopIn(desktopOptions, desktopId);
  const remaining = desktopOptions.filter((desktop) => desktop !== current);
  return setCuratorNote(showDesktop(withWorkspace(state, { desktopOptions: remaining }), remaining[0]), DESKTOP_NOTES.removed);
}

/** Renames the current desktop; an emptied name or purpose takes its fallback text. */
export function renameDesktop(state: AppState, change: { label?: string; subtitle?: string }): AppState {
  const named: Partial<Desktop> = {};
  if (change.label !== undefined) named.label = change.label.slice(0, DESKTOP_LABEL_MAX) || "Untitled Desktop";
  if (change.subtitle !== undefined) named.subtitle = change.subtitle.slice(0, DESKTOP_SUBTITLE_MAX) || "Personal Workspace";
  return replaceCurrent(state, named);
}
