// The interface's live state: the saved workspace values plus what only lives while the
// program runs (selection, the open popup and panels, gestures, window size). Every change is
// a function from one state to the next.

import { isItemReady, isObsidianItem, isSunoGroupId, sunoStepOf, type Group, type Item, type PanelId, type SunoStep } from "../model/catalogue";
import { patchGroupSettings, type GroupSettings } from "../model/groupSettings";
import { AUTOSAVE_STATUS } from "../model/autosave";
import type { WorkspaceState } from "../model/workspace";
import type { BoardSize } from "../canvas/geometry";

export interface MagnetFlags {
  horizontal: boolean;
  vertical: boolean;
}

export const noMagnet: MagnetFlags = { horizontal: false, vertical: false };

/** The local model runtime's state: idle until the first model check. */
export type LocalModelState = "idle" | "checking" | "ready" | "thinking" | "unavailable";

/** The one popup open at a time (menus, pickers), with what it belongs to. */
export type Popup = { kind: "card-menu"; groupId: string };

/** Which floating panels are open, by panel id. */
export type OpenPanels = Readonly<Record<PanelId, boolean>>;

const closedPanels: OpenPanels = { obsidian: false, companion: false, library: false, studio: false, suno: false };

export interface ViewState {
  selectedGroupId: string;
  popup: Popup | null;
  panels: OpenPanels;
  resizingGroupId: string | null;
  dragging: boolean;
  magnet: MagnetFlags;
  /** Grid overlay spacing handed to the board, in pixels. */
  snapGuide: { x: number; y: number };
  windowSize: BoardSize;
  /** The Suno studio's current step. */
  studioStep: SunoStep;
  /** The workspace status line (shown in the start menu's heading). */
  workspaceStatus: string;
  localModelState: LocalModelState;
}

export interface AppState {
  workspace: WorkspaceState;
  view: ViewState;
}

/** View state at start-up; the address query may name a card whose menu starts open. */
export function initialViewState(windowSize: BoardSize, query: string): ViewState {
  const cardMenu = new URLSearchParams(query).get("card-menu");
  return {
    selectedGroupId: "focus",
    popup: cardMenu ? { kind: "card-menu", groupId: cardMenu } : null,
    panels: closedPanels,
    resizingGroupId: null,
    dragging: false,
    magnet: noMagnet,
    snapGuide: { x: 0, y: 0 },
    windowSize,
    studioStep: "brief",
    workspaceStatus: AUTOSAVE_STATUS.ready,
    localModelState: "idle",
  };
}

export function withView(state: AppState, change: Partial<ViewState>): AppState {
  return { ...state, view: { ...state.view, ...change } };
}

export function withWorkspace(state: AppState, change: Partial<WorkspaceState>): AppState {
  return { ...state, workspace: { ...state.workspace, ...change } };
}

export function setWindowSize(state: AppState, windowSize: BoardSize): AppState {
  const { width, height } = state.view.windowSize;
  return width === windowSize.width && height === windowSize.height ? state : withView(state, { windowSize });
}

export function setWorkspaceStatus(state: AppState, workspaceStatus: string): AppState {
  return state.view.workspaceStatus === workspaceStatus ? state : withView(state, { workspaceStatus });
}

export function selectCard(state: AppState, groupId: string): AppState {
  return state.view.selectedGroupId === groupId ? state : withView(state, { selectedGroupId: groupId });
}

function samePopup(a: Popup | null, b: Popup | null): boolean {
  return a === b || (a !== null && b !== null && a.kind === b.kind && a.groupId === b.groupId);
}

/** Closes every popup and floating panel at once; nothing else changes. */
export function closeAllPopups(state: AppState): AppState {
  const { popup, panels } = state.view;
  if (popup === null && !Object.values(panels).includes(true)) return state;
  return withView(state, { popup: null, panels: closedPanels });
}

/** Opens the popup (closing any other) or closes it when it is already open. */
function togglePopup(state: AppState, popup: Popup): AppState {
  return withView(state, { popup: samePopup(state.view.popup, popup) ? null : popup });
}

/** Opens the card's menu (closing any other popup) or closes it when it is already open. */
export function toggleCardMenu(state: AppState, groupId: string): AppState {
  return togglePopup(state, { kind: "card-menu", groupId });
}

export function openPanel(state: AppState, panel: PanelId): AppState {
  return state.view.panels[panel] ? state : withView(state, { panels: { ...state.view.panels, [panel]: true } });
}

export function toggleCollapsed(state: AppState, groupId: string): AppState {
  const { collapsedGroups } = state.workspace;
  return withWorkspace(state, { collapsedGroups: { ...collapsedGroups, [groupId]: !collapsedGroups[groupId] } });
}

/** Hides the card on every desktop and closes an open card menu. */
export function hideCard(state: AppState, groupId: string): AppState {
  const { hiddenGroupIds } = state.workspace;
  const hidden = hiddenGroupIds.includes(groupId) ? state : withWorkspace(state, { hiddenGroupIds: [...hiddenGroupIds, groupId] });
  return state.view.popup?.kind === "card-menu" ? withView(hidden, { popup: null }) : hidden;
}

export function patchCardSettings(state: AppState, groupId: string, patch: Partial<GroupSettings>): AppState {
  return withWorkspace(state, { groupSettings: patchGroupSettings(state.workspace.groupSettings, groupId, patch) });
}

/**
 * Opens a ready item: the Obsidian tile opens the connector panel; a Suno tile opens the
 * studio at its step (the lyrics step becomes the style step for an instrumental project).
 * Either way the item's card becomes the selected card. Items in development do nothing.
 */
export function openItem(state: AppState, group: Group, item: Item): AppState {
  if (!isItemReady(item, group)) return state;
  if (isObsidianItem(group, item)) return selectCard(openPanel(state, "obsidian"), group.id);
  if (!isSunoGroupId(group.id)) return state;
  const step = sunoStepOf(item.label);
  const studioStep = step === "lyrics" && state.workspace.sunoWorkflow.instrumental ? "style" : step;
  return selectCard(withView(openPanel(state, "suno"), { studioStep }), group.id);
}
