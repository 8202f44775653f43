// The interface's live state: the saved workspace values plus what only lives while the
// program runs (selection, open popups, gestures, window size). Every change is a function
// from one state to the next.

import { isItemReady, isSunoGroupId, sunoStepOf, type Group, type Item, type Position, type Size, type SunoStep } from "../model/catalogue";
import { patchGroupSettings, type GroupSettings } from "../model/groupSettings";
import { AUTOSAVE_STATUS } from "../model/autosave";
import type { WorkspaceState } from "../model/workspace";
import type { DrawnBoard } from "./board";
import { gridSnapPositions, halfStepX, halfStepY, type BoardSize, type PlacementMode } from "./geometry";

export interface MagnetFlags {
  horizontal: boolean;
  vertical: boolean;
}

/** The local model runtime's state: idle until the first model check. */
export type LocalModelState = "idle" | "checking" | "ready" | "thinking" | "unavailable";

export interface ViewState {
  selectedGroupId: string;
  openCardMenuId: string | null;
  resizingGroupId: string | null;
  dragging: boolean;
  magnet: MagnetFlags;
  /** Grid overlay spacing handed to the board, in pixels. */
  snapGuide: { x: number; y: number };
  windowSize: BoardSize;
  obsidianPanelOpen: boolean;
  studioOpen: boolean;
  studioStep: SunoStep;
  /** The workspace status line (shown in the start menu's heading). */
  workspaceStatus: string;
  localModelState: LocalModelState;
}

export interface AppState {
  workspace: WorkspaceState;
  view: ViewState;
}

const noMagnet: MagnetFlags = { horizontal: false, vertical: false };

/** View state at start-up; the address query may name a card whose menu starts open. */
export function initialViewState(windowSize: BoardSize, query: string): ViewState {
  return {
    selectedGroupId: "focus",
    openCardMenuId: new URLSearchParams(query).get("card-menu") || null,
    resizingGroupId: null,
    dragging: false,
    magnet: noMagnet,
    snapGuide: { x: 0, y: 0 },
    windowSize,
    obsidianPanelOpen: false,
    studioOpen: false,
    studioStep: "brief",
    workspaceStatus: AUTOSAVE_STATUS.ready,
    localModelState: "idle",
  };
}

function withView(state: AppState, change: Partial<ViewState>): AppState {
  return { ...state, view: { ...state.view, ...change } };
}

function withWorkspace(state: AppState, change: Partial<WorkspaceState>): AppState {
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

/** Closes every popup and floating panel at once; nothing else changes. */
export function closeAllPopups(state: AppState): AppState {
  const { openCardMenuId, obsidianPanelOpen, studioOpen } = state.view;
  if (openCardMenuId === null && !obsidianPanelOpen && !studioOpen) return state;
  return withView(state, { openCardMenuId: null, obsidianPanelOpen: false, studioOpen: false });
}

/** Opens the card's menu (closing any other card's) or closes it when it is already open. */
export function toggleCardMenu(state: AppState, groupId: string): AppState {
  return withView(state, { openCardMenuId: state.view.openCardMenuId === groupId ? null : groupId });
}

export function toggleCollapsed(state: AppState, groupId: string): AppState {
  const { collapsedGroups } = state.workspace;
  return withWorkspace(state, { collapsedGroups: { ...collapsedGroups, [groupId]: !collapsedGroups[groupId] } });
}

/** Hides the card on every desktop and closes the open card menu. */
export function hideCard(state: AppState, groupId: string): AppState {
  const { hiddenGroupIds } = state.workspace;
  const hidden = hiddenGroupIds.includes(groupId) ? state : withWorkspace(state, { hiddenGroupIds: [...hiddenGroupIds, groupId] });
  return withView(hidden, { openCardMenuId: null });
}

export function patchCardSettings(state: AppState, groupId: string, patch: Partial<GroupSettings>): AppState {
  return withWorkspace(state, { groupSettings: patchGroupSettings(state.workspace.groupSettings, groupId, patch) });
}

export function moveCard(state: AppState, groupId: string, position: Position): AppState {
  return withWorkspace(state, { positions: { ...state.workspace.positions, [groupId]: position } });
}

export function resizeCard(state: AppState, groupId: string, size: Size, position: Position): AppState {
  const { positions, sizes } = state.workspace;
  return withWorkspace(state, {
    sizes: { ...sizes, [groupId]: size },
    positions: { ...positions, [groupId]: position },
  });
}

/** A drag has left its dead zone: the dragging flag rises and Grid Snap shows its guide. */
export function startDragging(state: AppState): AppState {
  const grid = state.workspace.mode === "grid";
  return withView(state, {
    dragging: true,
    snapGuide: grid ? { x: halfStepX, y: halfStepY } : state.view.snapGuide,
  });
}

/**
 * Chooses the placement mode. Entering Grid Snap shows the guide spacing and settles every
 * drawn card on the half-unit grid of the board as drawn (`drawn` is none while the board
 * stacks its cards); the other modes move no card.
 */
export function setPlacementMode(state: AppState, mode: PlacementMode, drawn: DrawnBoard | null): AppState {
  const cleared = withView(state, { dragging: false, magnet: noMagnet });
  if (mode !== "grid") return withWorkspace(cleared, { mode });
  const settled = drawn ? gridSnapPositions(drawn.cards, drawn.size) : {};
  return withWorkspace(withView(cleared, { snapGuide: { x: halfStepX, y: halfStepY } }), {
    mode,
    positions: { ...state.workspace.positions, ...settled },
  });
}

export function setMagnet(state: AppState, magnet: MagnetFlags): AppState {
  const current = state.view.magnet;
  return current.horizontal === magnet.horizontal && current.vertical === magnet.vertical ? state : withView(state, { magnet });
}

export function endDragging(state: AppState): AppState {
  return withView(state, { dragging: false, magnet: noMagnet });
}

export function setResizing(state: AppState, groupId: string | null): AppState {
  return withView(state, { resizingGroupId: groupId });
}

export function isObsidianItem(group: Pick<Group, "id">, item: Pick<Item, "label">): boolean {
  return group.id === "connectors" && item.label === "Obsidian";
}

/**
 * Opens a ready item: the Obsidian tile opens the connector panel; a Suno tile opens the
 * studio at its step (the lyrics step becomes the style step for an instrumental project).
 * Either way the item's card becomes the selected card. Items in development do nothing.
 */
export function openItem(state: AppState, group: Group, item: Item): AppState {
  if (!isItemReady(item, group)) return state;
  if (isObsidianItem(group, item)) {
    return withView(state, { obsidianPanelOpen: true, selectedGroupId: group.id });
  }
  if (!isSunoGroupId(group.id)) return state;
  const step = sunoStepOf(item.label);
  const studioStep = step === "lyrics" && state.workspace.sunoWorkflow.instrumental ? "style" : step;
  return withView(state, { studioOpen: true, studioStep, selectedGroupId: group.id });
}
