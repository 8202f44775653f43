// Desktop packs: one desktop with its cards, places and sizes, the mood, the placement mode and
// the card settings, written as a shareable file and read back as a new desktop. Reading trusts
// nothing in the file: every value is checked or replaced by its default.

import { currentDesktopIn, type PlacementMode } from "./geometry";
import { DEFAULT_POSITIONS, DEFAULT_SIZES, GROUPS, groupById, type Desktop, type Mood, type Position, type Size } from "./catalogue";
import { readCustomItems, type CustomItemsMap } from "./customItems";
import type { GroupSettingsMap } from "./groupSettings";
import { clamp } from "./numbers";
import { slugOf } from "./slug";
import { isRecord, type Loose } from "./storedValues";
import { readStoredGroupSettings, type WorkspaceState } from "./workspace";

export const DESKTOP_PACK_KIND = "nestglow-desktop-pack";
export const DESKTOP_PACK_VERSION = 1;

/** What the file chooser offers when importing a pack. */
export const DESKTOP_PACK_ACCEPT = ".json,.nestglow.json,application/json";

export const PACK_ERRORS = {
  invalid: "Invalid Nestglow Desktop Pack",
  noCards: "This Pack Has No Supported Cards",
  unknown: "That Desktop Pack Could Not Be Imported.",
} as const;

const PACK_LABEL_MAX = 28;
const PACK_SUBTITLE_MAX = 36;
const PLACEMENT_MODES: readonly PlacementMode[] = ["free", "grid", "location"];

export interface DesktopPack {
  kind: typeof DESKTOP_PACK_KIND;
  version: typeof DESKTOP_PACK_VERSION;
  exportedAt: string;
  desktop: Desktop;
  mood?: Mood;
  mode: PlacementMode;
  groupSettings: GroupSettingsMap;
  /** The user's own tiles of every card; a pack without them is read as having none. */
  customItems: CustomItemsMap;
}

/** The file name a desktop's pack is downloaded under. */
export function desktopPackFileName(label: string): string {
  return `${slugOf(label)}-desktop-pack.nestglow.json`;
}

/**
 * The pack of the current desktop: its own places and sizes with the live layout laid over them
 * (a card the live layout lacks is drawn at its default place, so the default goes under both), the current mood (left out when its id names no mood), the mode and every card's settings.
 */
export function buildDesktopPack(workspace: WorkspaceState, nowMs: number): DesktopPack {
  const { desktopOptions, desktopId, positions, sizes, moodOptions, moodId, mode, groupSettings, customItems } = workspace;
  const current = currentDesktopIn(desktopOptions, desktopId);
  const desktop: Desktop = {
    id: current?.id ?? desktopId,
    label: current?.label ?? "",
    subtitle: current?.subtitle ?? "",
    groupIds: [...(current?.groupIds ?? [])],
    positions: { ...DEFAULT_POSITIONS, ...current?.positions, ...positions },
    sizes: { ...DEFAULT_SIZES, ...current?.sizes, ...sizes },
  };
  const mood = moodOptions.find((candidate) => candidate.id === moodId);
  return {
    kind: DESKTOP_PACK_KIND,
    version: DESKTOP_PACK_VERSION,
    exportedAt: new Date(nowMs).toISOString(),
    desktop,
    ...(mood ? { mood: { id: mood.id, label: mood.label, title: mood.title } } : {}),
    mode,
    groupSettings,
    customItems,
  };
}

function isNumber(value: unknown): value is number {
  return typeof value === "number" && !Number.isNaN(value);
}

/** To the nearest half; a value halfway between two halves goes up (3.25 gives 3.5). */
function toNearestHalf(value: number): number {
  return Math.round(value * 2) / 2;
}

function entryOf(map: unknown, groupId: string): Loose | undefined {
  if (!isRecord(map) || !Object.hasOwn(map, groupId)) return undefined;
  const entry = map[groupId];
  return isRecord(entry) ? entry : undefined;
}

/** Every catalogue card's place: the map's entry with numeric x and y held within 0 … 100, else the default. */
export function normalisePositions(map: unknown): Record<string, Position> {
  return Object.fromEntries(
    GROUPS.map(({ id }) => {
      const entry = entryOf(map, id);
      const usable = entry && isNumber(entry.x) && isNumber(entry.y);
      const position = usable ? { x: clamp(entry.x as number, 0, 100), y: clamp(entry.y as number, 0, 100) } : { ...DEFAULT_POSITIONS[id] };
      return [id, position];
    }),
  );
}

/** Every catalogue card's size: the map's entry in half units, width 1 … 12 and height 1 … 9, else the default. */
export function normaliseSizes(map: unknown): Record<string, Size> {
  return Object.fromEntries(
    GROUPS.map(({ id }) => {
      const entry = entryOf(map, id);
      const usable = entry && isNumber(entry.width) && isNumber(entry.height);
      const size = usable
        ? { width: clamp(toNearestHalf(entry.width as number), 1, 12), height: clamp(toNearestHalf(entry.height as number), 1, 9) }
        : { ...DEFAULT_SIZES[id] };
      return [id, size];
    }),
  );
}

/** A pack's text value, or the fallback when it is missing or empty; numbers and flags count as text. */
function packText(value: unknown, fallback: string, max: number): string {
  const text = typeof value === "string" || typeof value === "number" || typeof value === "boolean" ? String(value) : "";
  return (text || fallback).slice(0, max);
}

/** What an accepted pack brings: the new desktop and, where the pack holds usable ones, mode, settings and mood. */
export interface ImportedPack {
  desktop: Desktop;
  mode?: PlacementMode;
  groupSettings?: GroupSettingsMap;
  mood?: Mood;
  customItems?: CustomItemsMap;
}

export type PackReading = { ok: true; pack: ImportedPack } | { ok: false; message: string };

function packMood(value: unknown): Mood | undefined {
  if (!isRecord(value)) return undefined;
  const { id, label, title } = value;
  return typeof id === "string" && typeof label === "string" && typeof title === "string" ? { id, label, title } : undefined;
}

/**
 * Reads a parsed pack file. It must be a version-1 pack with a desktop whose `groupIds` is a
 * list holding at least one catalogue card; the new desktop's id is `desktop-pack-{nowMs}` (the
 * pack's own id is never used). Card settings go through the same checks as stored ones.
 */
export function readDesktopPack(value: unknown, nowMs: number): PackReading {
  if (!isRecord(value) || value.kind !== DESKTOP_PACK_KIND || value.version !== DESKTOP_PACK_VERSION) {
    return { ok: false, message: PACK_ERRORS.invalid };
  }
  const packed = value.desktop;
  if (!isRecord(packed) || !Array.isArray(packed.groupIds)) return { ok: false, message: PACK_ERRORS.invalid };
  const groupIds = [...new Set(packed.groupIds.filter((id): id is string => groupById(id) !== undefined))];
  if (groupIds.length === 0) return { ok: false, message: PACK_ERRORS.noCards };

  const pack: ImportedPack = {
    desktop: {
      id: `desktop-pack-${nowMs}`,
      label: packText(packed.label, "Shared Desktop", PACK_LABEL_MAX),
      subtitle: packText(packed.subtitle, "Imported Desktop Pack", PACK_SUBTITLE_MAX),
      groupIds,
      positions: normalisePositions(packed.positions),
      sizes: normaliseSizes(packed.sizes),
    },
  };
  if (PLACEMENT_MODES.includes(value.mode as PlacementMode)) pack.mode = value.mode as PlacementMode;
  if (isRecord(value.groupSettings)) pack.groupSettings = readStoredGroupSettings(value.groupSettings);
  if (isRecord(value.customItems)) pack.customItems = readCustomItems(value.customItems);
  const mood = packMood(value.mood);
  if (mood) pack.mood = mood;
  return { ok: true, pack };
}
