// The workspace record: reading it once at start-up into the live state, writing it back,
// and keeping the current desktop's own record in step with the live layout.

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
import { currentDesktopIn, defaultPanelPositions, type BoardSize, type PlacementMode } from "../canvas/geometry";
import { defaultGroupSettings, type GroupSettingsMap } from "./groupSettings";
import { defaultCompanionSettings, defaultSunoWorkflow, type CompanionSettings, type SunoWorkflow } from "./records";

export const WORKSPACE_KEY = "nestglow-workspace-v1";
export const WORKSPACE_VERSION = 1;

export const FOCUS_SECONDS = 1500;

export interface FocusSession {
  active: boolean;
  /** Milliseconds since the epoch while running, else null. */
  endsAt: number | null;
  remainingSeconds: number;
}

export type ExperienceMode = "sfw" | "mature";

/** The live values the workspace record saves, named as its keys. */
export interface WorkspaceState {
  mode: PlacementMode;
  desktopId: string;
  positions: Record<string, Position>;
  sizes: Record<string, Size>;
  magnetEnabled: boolean;
  moodId: string;
  moodOptions: Mood[];
  desktopOptions: Desktop[];
  desktopScrollable: boolean;
  cardUiScale: number;
  layoutZoom: number;
  welcomeVisible: boolean;
  use24HourTime: boolean;
  groupSettings: GroupSettingsMap;
  collapsedGroups: Record<string, boolean>;
  experienceMode: ExperienceMode;
  maturePersonality: string;
  matureModeDisabled: boolean;
  companionSettings: CompanionSettings;
  selectedLocalModel: string;
  focusSession: FocusSession;
  floatingPanelPositions: Record<PanelId, Position>;
  floatingPanelAccents: Record<PanelId, AccentName>;
  hiddenGroupIds: string[];
  sunoWorkflow: SunoWorkflow;
}

export type WorkspaceRecord = { version: typeof WORKSPACE_VERSION } & WorkspaceState;

export interface StoreReader {
  getItem(key: string): string | null;
}

export const CARD_UI_SCALE_RANGE = { min: 0.85, max: 1.15 } as const;
export const LAYOUT_ZOOM_RANGE = { min: 0.8, max: 1.2 } as const;

type Loose = Record<string, unknown>;

function isRecord(value: unknown): value is Loose {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function clamp(value: number, min: number, max: number): number {
  return Math.min(max, Math.max(min, value));
}

function copyMap<T extends object>(map: Readonly<Record<string, Readonly<T>>>): Record<string, T> {
  return Object.fromEntries(Object.entries(map).map(([key, value]) => [key, { ...value }]));
}

function layoutOver<T extends object>(defaults: Readonly<Record<string, Readonly<T>>>, own: unknown): Record<string, T> {
  return copyMap({ ...defaults, ...(isRecord(own) ? (own as Record<string, T>) : {}) });
}

function copyDesktop(desktop: Readonly<Desktop>): Desktop {
  return {
    ...desktop,
    groupIds: [...desktop.groupIds],
    positions: copyMap(desktop.positions),
    sizes: copyMap(desktop.sizes),
  };
}

function hasTextId(value: unknown): value is Loose & { id: string } {
  return isRecord(value) && typeof value.id === "string";
}

/** Stored desktops in their order, then every built-in desktop the list lacks, in built-in order. */
export function mergeDesktops(stored: unknown): Desktop[] {
  const kept = Array.isArray(stored) ? (stored.filter(hasTextId) as unknown as Desktop[]) : [];
  if (kept.length === 0) return BUILT_IN_DESKTOPS.map(copyDesktop);
  const ids = new Set(kept.map((desktop) => desktop.id));
  return [...kept, ...BUILT_IN_DESKTOPS.filter((desktop) => !ids.has(desktop.id)).map(copyDesktop)];
}

function readMoods(stored: unknown): Mood[] {
  const kept = Array.isArray(stored) ? (stored.filter(hasTextId) as unknown as Mood[]) : [];
  return kept.length > 0 ? kept : BUILT_IN_MOODS.map((mood) => ({ ...mood }));
}

/** A paused full session. */
export function idleFocusSession(): FocusSession {
  return { active: false, endsAt: null, remainingSeconds: FOCUS_SECONDS };
}

/** A running session keeps running only while its end lies ahead; otherwise it comes back paused. */
export function normaliseFocusSession(stored: unknown, nowMs: number): FocusSession {
  if (!isRecord(stored) || typeof stored.remainingSeconds !== "number") return idleFocusSession();
  const { active, endsAt, remainingSeconds } = stored;
  if (active === true && typeof endsAt === "number" && endsAt > nowMs) {
    return { active: true, endsAt, remainingSeconds: Math.max(0, Math.ceil((endsAt - nowMs) / 1000)) };
  }
  return { active: false, endsAt: null, remainingSeconds: clamp(remainingSeconds, 0, FOCUS_SECONDS) };
}

function mergeGroupSettings(stored: unknown): GroupSettingsMap {
  const merged = defaultGroupSettings();
  if (!isRecord(stored)) return merged;
  for (const [groupId, entry] of Object.entries(stored)) {
    if (isRecord(entry)) merged[groupId] = entry;
  }
  return merged;
}

function overDefaults<T extends object>(defaults: T, stored: unknown): T {
  if (!isRecord(stored)) return defaults;
  const present = Object.entries(stored).filter(([, value]) => value !== null && value !== undefined);
  return { ...defaults, ...Object.fromEntries(present) };
}

function parseRecord(text: string | null): Loose {
  if (text === null) return {};
  try {
    const parsed: unknown = JSON.parse(text);
    return isRecord(parsed) && parsed.version === WORKSPACE_VERSION ? parsed : {};
  } catch {
    return {};
  }
}

function readStored(storage: StoreReader): Loose {
  try {
    return parseRecord(storage.getItem(WORKSPACE_KEY));
  } catch {
    return {};
  }
}

/**
 * Reads the workspace record and builds the live state from it. Missing values (absent or null)
 * and values of the wrong kind take their defaults; nothing stored can make this fail.
 */
export function loadWorkspace(storage: StoreReader, nowMs: number, windowSize: BoardSize): WorkspaceState {
  const stored = readStored(storage);
  const text = (key: string, fallback: string) => (typeof stored[key] === "string" ? (stored[key] as string) : fallback);
  const flag = (key: string, fallback: boolean) =>
    typeof stored[key] === "boolean" ? (stored[key] as boolean) : fallback;
  const number = (key: string, fallback: number) =>
    typeof stored[key] === "number" && Number.isFinite(stored[key]) ? (stored[key] as number) : fallback;
  const map = <T>(key: string, fallback: () => Record<string, T>) =>
    isRecord(stored[key]) ? (stored[key] as Record<string, T>) : fallback();

  const desktopId = text("desktopId", "desktop-1");
  const desktopOptions = mergeDesktops(stored.desktopOptions);
  // A workspace without a stored layout starts from the current desktop's own layout, with the
  // catalogue defaults for groups that desktop does not place.
  const startDesktop = currentDesktopIn(desktopOptions, desktopId);

  return {
    mode: text("mode", "free") as PlacementMode,
    desktopId,
    positions: map("positions", () => layoutOver(DEFAULT_POSITIONS, startDesktop?.positions)),
    sizes: map("sizes", () => layoutOver(DEFAULT_SIZES, startDesktop?.sizes)),
    magnetEnabled: flag("magnetEnabled", true),
    moodId: text("moodId", "calm"),
    moodOptions: readMoods(stored.moodOptions),
    desktopOptions,
    desktopScrollable: flag("desktopScrollable", false),
    cardUiScale: clamp(number("cardUiScale", 1), CARD_UI_SCALE_RANGE.min, CARD_UI_SCALE_RANGE.max),
    layoutZoom: clamp(number("layoutZoom", 1), LAYOUT_ZOOM_RANGE.min, LAYOUT_ZOOM_RANGE.max),
    welcomeVisible: flag("welcomeVisible", false),
    use24HourTime: flag("use24HourTime", false),
    groupSettings: mergeGroupSettings(stored.groupSettings),
    collapsedGroups: map("collapsedGroups", () => ({})),
    experienceMode: text("experienceMode", "sfw") as ExperienceMode,
    maturePersonality: text("maturePersonality", "Dry Wit"),
    matureModeDisabled: flag("matureModeDisabled", false),
    companionSettings: isRecord(stored.companionSettings)
      ? (stored.companionSettings as unknown as CompanionSettings)
      : defaultCompanionSettings(),
    selectedLocalModel: text("selectedLocalModel", ""),
    focusSession: normaliseFocusSession(stored.focusSession, nowMs),
    floatingPanelPositions: overDefaults(defaultPanelPositions(windowSize), stored.floatingPanelPositions),
    floatingPanelAccents: overDefaults({ ...DEFAULT_PANEL_ACCENTS }, stored.floatingPanelAccents),
    hiddenGroupIds: Array.isArray(stored.hiddenGroupIds)
      ? stored.hiddenGroupIds.filter((id): id is string => typeof id === "string")
      : [],
    sunoWorkflow: overDefaults(defaultSunoWorkflow(), stored.sunoWorkflow),
  };
}

/** The record to store: `version` first, then the saved values in their fixed order. */
export function buildRecord(state: WorkspaceState): WorkspaceRecord {
  return {
    version: WORKSPACE_VERSION,
    mode: state.mode,
    desktopId: state.desktopId,
    positions: state.positions,
    sizes: state.sizes,
    magnetEnabled: state.magnetEnabled,
    moodId: state.moodId,
    moodOptions: state.moodOptions,
    desktopOptions: state.desktopOptions,
    desktopScrollable: state.desktopScrollable,
    cardUiScale: state.cardUiScale,
    layoutZoom: state.layoutZoom,
    welcomeVisible: state.welcomeVisible,
    use24HourTime: state.use24HourTime,
    groupSettings: state.groupSettings,
    collapsedGroups: state.collapsedGroups,
    experienceMode: state.experienceMode,
    maturePersonality: state.maturePersonality,
    matureModeDisabled: state.matureModeDisabled,
    companionSettings: state.companionSettings,
    selectedLocalModel: state.selectedLocalModel,
    focusSession: state.focusSession,
    floatingPanelPositions: state.floatingPanelPositions,
    floatingPanelAccents: state.floatingPanelAccents,
    hiddenGroupIds: state.hiddenGroupIds,
    sunoWorkflow: state.sunoWorkflow,
  };
}

/** The desktop being shown: the one named by `desktopId`, else the first. */
export function currentDesktop(state: Pick<WorkspaceState, "desktopOptions" | "desktopId">): Desktop {
  return currentDesktopIn(state.desktopOptions, state.desktopId) ?? copyDesktop(BUILT_IN_DESKTOPS[0]);
}

function sameEntry(held: unknown, live: unknown): boolean {
  if (!isRecord(held) || !isRecord(live)) return held === live;
  return Object.keys(live).every((field) => held[field] === live[field]);
}

function holdsAll(target: Record<string, unknown> | undefined, live: Record<string, unknown>): boolean {
  return Object.keys(live).every((key) => isRecord(target) && key in target && sameEntry(target[key], live[key]));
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
