// Local snapshots: copies of the whole workspace kept in the device store, newest first.
// Building one from the live workspace, adding it to the list, and restoring a workspace from
// one, where every value the snapshot lacks takes its own fallback.

import {
  DEFAULT_PANEL_ACCENTS,
  DEFAULT_POSITIONS,
  DEFAULT_SIZES,
  type AccentName,
  type PanelId,
  type Position,
  type Size,
} from "./catalogue";
import { defaultPanelPositions, type BoardSize, type PlacementMode } from "./geometry";
import { defaultCompanionSettings, type CompanionSettings, type SunoWorkflow } from "./records";
import { loadSunoWorkflow } from "./sunoWorkflow";
import { readCustomItems, type CustomItemsMap } from "./customItems";
import { flagOr, isRecord, plainMap, scaleIn, textOr, type Loose } from "./storedValues";
import {
  CARD_UI_SCALE_RANGE,
  FOCUS_SECONDS,
  LAYOUT_ZOOM_RANGE,
  mergeDesktops,
  mergeGroupSettings,
  overDefaults,
  readMoods,
  type ExperienceMode,
  type FocusSession,
  type WorkspaceState,
} from "./workspace";

export const SNAPSHOTS_KEY = "nestglow-local-snapshots-v1";
export const SNAPSHOT_LIMIT = 20;

export interface SnapshotRecord {
  /** The creation time in milliseconds, in decimal digits. */
  id: string;
  label: string;
  /** ISO 8601 UTC timestamp with milliseconds. */
  createdAt: string;
  /** The workspace at that moment, without the record version. */
  data: Record<string, unknown>;
}

/** The stored list as stored; a missing key, text that is not JSON or a value that is not a list gives an empty list. */
export function parseSnapshotList(text: string | null): SnapshotRecord[] {
  if (text === null) return [];
  try {
    const value: unknown = JSON.parse(text);
    return Array.isArray(value) ? (value as SnapshotRecord[]) : [];
  } catch {
    return [];
  }
}

/** Turns a snapshot's value (undefined when absent or null) into the live value it restores. */
type RestoreRule<T> = (value: unknown, windowSize: BoardSize) => T;

/** A stored map taken whole, else a copy of the defaults. */
const wholeMap =
  <T extends object>(defaults: () => Readonly<Record<string, Readonly<T>>>): RestoreRule<Record<string, T>> =>
  (value) =>
    isRecord(value) ? (plainMap(value) as Record<string, T>) : plainMap(defaults(), (entry) => ({ ...(entry as T) }));

/** The saved values in the order a snapshot's data holds them, each with its fallback on restore. */
const RESTORE_RULES = {
  positions: wholeMap<Position>(() => DEFAULT_POSITIONS),
  sizes: wholeMap<Size>(() => DEFAULT_SIZES),
  mode: textOr<PlacementMode>("free"),
  desktopId: textOr<string>("desktop-1"),
  moodId: textOr<string>("calm"),
  moodOptions: readMoods,
  desktopOptions: mergeDesktops,
  desktopScrollable: flagOr(false),
  cardUiScale: scaleIn(CARD_UI_SCALE_RANGE),
  layoutZoom: scaleIn(LAYOUT_ZOOM_RANGE),
  groupSettings: mergeGroupSettings,
  collapsedGroups: (value): Record<string, boolean> => (isRecord(value) ? (plainMap(value) as Record<string, boolean>) : {}),
  magnetEnabled: flagOr(true),
  companionSettings: (value): CompanionSettings => (isRecord(value) ? (value as unknown as CompanionSettings) : defaultCompanionSettings()),
  welcomeVisible: flagOr(true),
  use24HourTime: flagOr(false),
  experienceMode: textOr<ExperienceMode>("sfw"),
  maturePersonality: textOr<string>("Dry Wit"),
  matureModeDisabled: flagOr(false),
  selectedLocalModel: textOr<string>(""),
  focusSession: (value): FocusSession =>
    isRecord(value) ? (value as unknown as FocusSession) : { active: false, endsAt: null, remainingSeconds: FOCUS_SECONDS },
  floatingPanelPositions: (value, windowSize): Record<PanelId, Position> =>
    isRecord(value) ? (plainMap(value) as Record<PanelId, Position>) : defaultPanelPositions(windowSize),
  floatingPanelAccents: (value): Record<PanelId, AccentName> => overDefaults({ ...DEFAULT_PANEL_ACCENTS }, value),
  hiddenGroupIds: (value): string[] => (Array.isArray(value) ? value.filter((id): id is string => typeof id === "string") : []),
  sunoWorkflow: (value): SunoWorkflow => loadSunoWorkflow(value),
  customItems: (value): CustomItemsMap => readCustomItems(value),
} satisfies { [Key in keyof WorkspaceState]: RestoreRule<WorkspaceState[Key]> };

/** The keys of a snapshot's data, in their fixed order. */
export const SNAPSHOT_DATA_KEYS = Object.keys(RESTORE_RULES) as (keyof WorkspaceState)[];

/** A snapshot of the live workspace at `nowMs`, labelled with the local date and time in `locale` (the system's when absent). */
export function buildSnapshot(workspace: WorkspaceState, nowMs: number, locale?: string): SnapshotRecord {
  const moment = new Date(nowMs);
  return {
    id: String(nowMs),
    label: `Snapshot ${moment.toLocaleString(locale)}`,
    createdAt: moment.toISOString(),
    data: Object.fromEntries(SNAPSHOT_DATA_KEYS.map((key) => [key, workspace[key]])),
  };
}

/** The list with the snapshot in front, cut to the newest twenty. */
export function addSnapshot(list: readonly SnapshotRecord[], snapshot: SnapshotRecord): SnapshotRecord[] {
  return [snapshot, ...list].slice(0, SNAPSHOT_LIMIT);
}

/**
 * The workspace a snapshot restores: every saved value from its data, each value that is
 * missing (absent, null or of another kind) by its own fallback. A snapshot without a data
 * object restores nothing: the workspace comes back unchanged.
 */
export function restoreSnapshot(workspace: WorkspaceState, snapshot: unknown, windowSize: BoardSize): WorkspaceState {
  if (!isRecord(snapshot) || !isRecord(snapshot.data)) return workspace;
  const data: Loose = snapshot.data;
  return Object.fromEntries(
    SNAPSHOT_DATA_KEYS.map((key) => {
      const value = Object.hasOwn(data, key) && data[key] !== null ? data[key] : undefined;
      return [key, RESTORE_RULES[key](value, windowSize)];
    }),
  ) as WorkspaceState;
}

/** A stored entry's label, or nothing for an entry without one. */
export function snapshotLabel(entry: unknown): string {
  return isRecord(entry) && typeof entry.label === "string" ? entry.label : "";
}

/** A stored entry's creation time as local date and time, or nothing when it has none that reads as a time. */
export function snapshotTime(entry: unknown, locale?: string): string {
  const createdAt = isRecord(entry) ? entry.createdAt : undefined;
  const moment = typeof createdAt === "string" ? new Date(createdAt) : null;
  return moment && !Number.isNaN(moment.getTime()) ? moment.toLocaleString(locale) : "";
}
