// The workspace record: one table of its saved fields, each with the rule that turns a stored
// value into a live one; reading the record from the device store; writing it back; and
// keeping the current desktop's own record in step with the live layout.

import {
  BUILT_IN_DESKTOPS,
  BUILT_IN_MOODS,
  DEFAULT_PANEL_ACCENTS,
  DEFAULT_POSITIONS,
  DEFAULT_SIZES,
  type AccentName,
  type Desktop,
  type Mood,
  type PanelId,
  type Position,
  type Size,
} from "./catalogue";
import { currentDesktopIn, defaultPanelPositions, type BoardSize, type PlacementMode } from "./geometry";
import { defaultGroupSettings, type GroupSettings, type GroupSettingsMap } from "./groupSettings";
import { clamp } from "./numbers";
import { readCustomItems, type CustomItemsMap } from "./customItems";
import { defaultCompanionSettings, type CompanionSettings, type SunoWorkflow } from "./records";
import { loadSunoWorkflow } from "./sunoWorkflow";
import { flagOr, isRecord, plainMap, scaleIn, textOr, type Loose } from "./storedValues";
import { readStoredWorkspace, upgradeWorkspaceRecord, WORKSPACE_BACKUP_KEY, WORKSPACE_VERSION } from "./workspaceVersions";

export { WORKSPACE_VERSION } from "./workspaceVersions";

export const WORKSPACE_KEY = "nestglow-workspace-v1";

export const FOCUS_SECONDS = 1500;

export interface FocusSession {
  active: boolean;
  /** Milliseconds since the epoch while running, else null. */
  endsAt: number | null;
  remainingSeconds: number;
}

export type ExperienceMode = "sfw" | "mature";

export const CARD_UI_SCALE_RANGE = { min: 0.85, max: 1.15 } as const;
export const LAYOUT_ZOOM_RANGE = { min: 0.8, max: 1.2 } as const;

/** What the rules at load depend on besides the stored value: the time and the window at start-up. */
export interface LoadContext {
  nowMs: number;
  windowSize: BoardSize;
}

/** Turns one stored value (undefined when absent) into its live value; `stored` is the whole record. */
type FieldRule<T> = (value: unknown, stored: Loose, context: LoadContext) => T;

const desktopIdRule = textOr<string>("desktop-1");

function copyMap<T extends object>(map: Readonly<Record<string, Readonly<T>>>): Record<string, T> {
  return plainMap(map, (value) => ({ ...(value as T) }));
}

function copyDesktop(desktop: Readonly<Desktop>): Desktop {
  return {
    ...desktop,
    groupIds: [...desktop.groupIds],
    positions: copyMap(desktop.positions),
    sizes: copyMap(desktop.sizes),
  };
}

/** A stored desktop with its layout maps rebuilt; maps of the wrong kind stay for the views to ignore. */
function storedDesktop(desktop: Loose): Desktop {
  return {
    ...desktop,
    positions: isRecord(desktop.positions) ? plainMap(desktop.positions) : desktop.positions,
    sizes: isRecord(desktop.sizes) ? plainMap(desktop.sizes) : desktop.sizes,
  } as Desktop;
}

function hasTextId(value: unknown): value is Loose & { id: string } {
  return isRecord(value) && typeof value.id === "string";
}

/** Stored desktops in their order, then every built-in desktop the list lacks, in built-in order. */
export function mergeDesktops(stored: unknown): Desktop[] {
  const kept = Array.isArray(stored) ? stored.filter(hasTextId).map(storedDesktop) : [];
  if (kept.length === 0) return BUILT_IN_DESKTOPS.map(copyDesktop);
  const ids = new Set(kept.map((desktop) => desktop.id));
  return [...kept, ...BUILT_IN_DESKTOPS.filter((desktop) => !ids.has(desktop.id)).map(copyDesktop)];
}

/** A stored mood list with at least one mood, else the built-in moods. */
export function readMoods(stored: unknown): Mood[] {
  const kept = Array.isArray(stored) ? (stored.filter(hasTextId) as unknown as Mood[]) : [];
  return kept.length > 0 ? kept : BUILT_IN_MOODS.map((mood) => ({ ...mood }));
}

/** A paused full session. */
export function idleFocusSession(): FocusSession {
  return { active: false, endsAt: null, remainingSeconds: FOCUS_SECONDS };
}

/** Whole seconds from now to the end, rounded up, never below 0. */
export function secondsUntil(endsAt: number, nowMs: number): number {
  return Math.max(0, Math.ceil((endsAt - nowMs) / 1000));
}

/**
 * A running session keeps running only while its end lies ahead, with at most a full session
 * left (an end further away is brought in to one full session from now); otherwise it comes
 * back paused. Seconds are always whole, rounded up like the time shown.
 */
function normaliseFocusSession(stored: unknown, nowMs: number): FocusSession {
  if (!isRecord(stored) || typeof stored.remainingSeconds !== "number") return idleFocusSession();
  const { active, endsAt, remainingSeconds } = stored;
  if (active === true && typeof endsAt === "number" && endsAt > nowMs) {
    const left = Math.min(secondsUntil(endsAt, nowMs), FOCUS_SECONDS);
    return { active: true, endsAt: Math.min(endsAt, nowMs + FOCUS_SECONDS * 1000), remainingSeconds: left };
  }
  return { active: false, endsAt: null, remainingSeconds: Math.ceil(clamp(remainingSeconds, 0, FOCUS_SECONDS)) };
}

/** One stored card's settings, taken whole, with its label maps rebuilt. */
function storedGroupSettings(entry: Loose): GroupSettings {
  const rebuilt = (value: unknown) => (isRecord(value) ? plainMap(value) : value);
  const copy: Loose = { ...entry };
  if ("itemTabIds" in copy) copy.itemTabIds = rebuilt(copy.itemTabIds);
  if ("itemIcons" in copy) copy.itemIcons = rebuilt(copy.itemIcons);
  return copy as GroupSettings;
}

/** The stored map's usable entries (objects only), each rebuilt; entries of unknown cards stay. */
export function readStoredGroupSettings(stored: unknown): GroupSettingsMap {
  const entries = isRecord(stored) ? Object.entries(stored).filter(([, entry]) => isRecord(entry)) : [];
  return Object.fromEntries(entries.map(([groupId, entry]) => [groupId, storedGroupSettings(entry as Loose)]));
}

/** Every card's defaults, each replaced whole by its stored entry. */
export function mergeGroupSettings(stored: unknown): GroupSettingsMap {
  return { ...defaultGroupSettings(), ...readStoredGroupSettings(stored) };
}

/** The defaults with every stored entry that is present laid over them. */
export function overDefaults<T extends object>(defaults: T, stored: unknown): T {
  if (!isRecord(stored)) return defaults;
  const present = Object.entries(stored).filter(([, value]) => value !== null && value !== undefined);
  return Object.fromEntries([...Object.entries(defaults), ...present]) as T;
}

/**
 * A stored layout map, rebuilt; without one, the desktop the record starts on gives its own
 * layout, with the catalogue defaults for groups that desktop does not place.
 */
function layoutMap<T extends object>(
  defaults: Readonly<Record<string, Readonly<T>>>,
  ofDesktop: (desktop: Desktop | undefined) => Readonly<Record<string, Readonly<T>>> | undefined,
): FieldRule<Record<string, T>> {
  return (value, stored) => {
    if (isRecord(value)) return plainMap(value) as Record<string, T>;
    const desktops = mergeDesktops(stored.desktopOptions);
    const own = ofDesktop(currentDesktopIn(desktops, desktopIdRule(stored.desktopId)));
    return copyMap({ ...defaults, ...(isRecord(own) ? own : {}) });
  };
}

/** The saved fields in the record's fixed order, each with its rule at load. */
const WORKSPACE_FIELDS = {
  mode: textOr<PlacementMode>("free"),
  desktopId: desktopIdRule,
  positions: layoutMap<Position>(DEFAULT_POSITIONS, (desktop) => desktop?.positions),
  sizes: layoutMap<Size>(DEFAULT_SIZES, (desktop) => desktop?.sizes),
  magnetEnabled: flagOr(true),
  moodId: textOr<string>("calm"),
  moodOptions: readMoods,
  desktopOptions: mergeDesktops,
  desktopScrollable: flagOr(false),
  cardUiScale: scaleIn(CARD_UI_SCALE_RANGE),
  layoutZoom: scaleIn(LAYOUT_ZOOM_RANGE),
  welcomeVisible: flagOr(false),
  use24HourTime: flagOr(false),
  groupSettings: mergeGroupSettings,
  collapsedGroups: (value): Record<string, boolean> => (isRecord(value) ? (plainMap(value) as Record<string, boolean>) : {}),
  experienceMode: textOr<ExperienceMode>("sfw"),
  maturePersonality: textOr<string>("Dry Wit"),
  matureModeDisabled: flagOr(false),
  companionSettings: (value): CompanionSettings => (isRecord(value) ? (value as unknown as CompanionSettings) : defaultCompanionSettings()),
  selectedLocalModel: textOr<string>(""),
  focusSession: (value, _stored, { nowMs }): FocusSession => normaliseFocusSession(value, nowMs),
  floatingPanelPositions: (value, _stored, { windowSize }): Record<PanelId, Position> =>
    overDefaults(defaultPanelPositions(windowSize), value),
  floatingPanelAccents: (value): Record<PanelId, AccentName> => overDefaults({ ...DEFAULT_PANEL_ACCENTS }, value),
  hiddenGroupIds: (value): string[] => (Array.isArray(value) ? value.filter((id): id is string => typeof id === "string") : []),
  sunoWorkflow: (value): SunoWorkflow => loadSunoWorkflow(value),
  customItems: (value): CustomItemsMap => readCustomItems(value),
} satisfies Record<string, FieldRule<unknown>>;

type WorkspaceFields = typeof WORKSPACE_FIELDS;

/** The live values the workspace record saves, named as its keys. */
export type WorkspaceState = { [Key in keyof WorkspaceFields]: ReturnType<WorkspaceFields[Key]> };

export type WorkspaceRecord = { version: typeof WORKSPACE_VERSION } & WorkspaceState;

const FIELD_NAMES = Object.keys(WORKSPACE_FIELDS) as (keyof WorkspaceFields)[];

/**
 * Builds the live workspace from a stored record. Anything but an object that is of version 1,
 * or can be brought up to it, counts as the empty record; each field then follows its rule, so
 * missing values (absent or null) and values of the wrong kind take their defaults. Never fails.
 */
export function normaliseWorkspace(stored: unknown, context: LoadContext): WorkspaceState {
  const record: Loose = (isRecord(stored) && upgradeWorkspaceRecord(stored)) || {};
  return Object.fromEntries(
    FIELD_NAMES.map((name) => {
      const value = Object.hasOwn(record, name) ? record[name] : undefined;
      return [name, WORKSPACE_FIELDS[name](value, record, context)];
    }),
  ) as WorkspaceState;
}

export interface DeviceStoreAccess {
  getItem(key: string): string | null;
  setItem(key: string, text: string): void;
}

/** Why the stored record is left as it is for the whole run, with nothing written under its key. */
export type KeptRecord = "newer" | "unreadable";

export interface LoadedWorkspace {
  workspace: WorkspaceState;
  /** Set when the stored record must not be written over in this run. */
  keep: KeptRecord | null;
}

/** The stored record's text; null when it is missing or the store cannot be read. */
function readStoredText(storage: DeviceStoreAccess): string | null {
  try {
    return storage.getItem(WORKSPACE_KEY);
  } catch {
    return null;
  }
}

/** Copies unreadable text to the backup key unless a backup is already there; false when the store refused. */
function keepAside(storage: DeviceStoreAccess, text: string): boolean {
  try {
    if (storage.getItem(WORKSPACE_BACKUP_KEY) === null) storage.setItem(WORKSPACE_BACKUP_KEY, text);
    return true;
  } catch {
    return false;
  }
}

/**
 * Reads the workspace record from the device store and builds the live state from it. A record
 * of a newer version is left alone: the run starts from defaults and writes nothing under its key.
 * Text this build cannot read is first copied to the backup key (an existing backup is never
 * replaced), so defaults may be written over it; when it cannot be copied, it is left alone too.
 */
export function loadWorkspace(storage: DeviceStoreAccess, context: LoadContext): LoadedWorkspace {
  const text = readStoredText(storage);
  const stored = readStoredWorkspace(text);
  const workspace = normaliseWorkspace(stored.kind === "readable" ? stored.record : null, context);
  if (stored.kind === "newer") return { workspace, keep: "newer" };
  if (stored.kind === "unreadable" && text !== null && !keepAside(storage, text)) return { workspace, keep: "unreadable" };
  return { workspace, keep: null };
}

/** The record to store: `version` first, then the saved values in their fixed order. */
export function buildRecord(state: WorkspaceState): WorkspaceRecord {
  return {
    version: WORKSPACE_VERSION,
    ...(Object.fromEntries(FIELD_NAMES.map((name) => [name, state[name]])) as WorkspaceState),
  };
}

function sameEntry(held: unknown, live: unknown): boolean {
  if (!isRecord(held) || !isRecord(live)) return held === live;
  return Object.keys(live).every((field) => held[field] === live[field]);
}

function holdsAll(target: Record<string, unknown> | undefined, live: Record<string, unknown>): boolean {
  return Object.keys(live).every((key) => isRecord(target) && Object.hasOwn(target, key) && sameEntry(target[key], live[key]));
}

/**
 * Lays the live positions and sizes over the current desktop's own maps. Returns the same state
 * when the desktop already holds them, so it can run after every change without churn.
 */
export function syncCurrentDesktop(state: WorkspaceState): WorkspaceState {
  const index = state.desktopOptions.indexOf(currentDesktopIn(state.desktopOptions, state.desktopId) as Desktop);
  if (index < 0) return state;
  const desktop = state.desktopOptions[index];
  if (holdsAll(desktop.positions, state.positions) && holdsAll(desktop.sizes, state.sizes)) return state;
  const desktopOptions = [...state.desktopOptions];
  desktopOptions[index] = {
    ...desktop,
    positions: { ...desktop.positions, ...state.positions },
    sizes: { ...desktop.sizes, ...state.sizes },
  };
  return { ...state, desktopOptions };
}
