// The interface's live state: the saved workspace values plus what only lives while the
// program runs (selection, the open popup and panels, gestures, window size). Every change is
// a function from one state to the next.

import { isItemReady, isObsidianItem, isSunoGroupId, sunoStepOf, type Group, type Item, type SunoStep } from "../model/catalogue";
import { patchGroupSettings, type GroupSettings } from "../model/groupSettings";
import { AUTOSAVE_STATUS } from "../model/autosave";
import type { WorkspaceState } from "../model/workspace";
import { initialDisplayState, type DisplayState } from "../model/display";
import type { BoardSize } from "../model/geometry";
import { withView, withWorkspace } from "./change";
import type { SnapshotRecord } from "../model/snapshots";
import { initialUpdateState, type UpdateState } from "../model/updates";
import type { ChatMessage } from "../model/conversation";
import { closedPanels, openPanel, setPopups, startUpPopups, type OpenPanels, type Popups, type WindowPoint } from "./popups";
import { initialObsidianView, type ObsidianView } from "./obsidian";
import { SUNO_STATUS } from "../model/sunoStatus";
import { reachableStep } from "../model/sunoSteps";
import { initialLockerView, type LockerView } from "./locker";
import { initialTilesView, type TilesView } from "./ownTiles";

export interface MagnetFlags {
  horizontal: boolean;
  vertical: boolean;
}

export const noMagnet: MagnetFlags = { horizontal: false, vertical: false };

/** The local model runtime's state: idle until the first model check. */
export type LocalModelState = "idle" | "checking" | "ready" | "thinking" | "unavailable";

export type LayoutTab = "layout" | "moods" | "desktops" | "backups" | "safety";

export type StudioTab = "presets" | "identity" | "style" | "behavior";

/** The views a snapshot is saved from: the Backups tab and the Companion Studio. */
export type SnapshotPlace = "backups" | "studio";

/** The companion status line's first text, also shown before the first model check. */
export const COMPANION_STATUS_FIRST = "Checking For A Local Model…";

/**
 * The runtime requests under way, counted so that an answer can tell whether it is still wanted:
 * a model check's result counts only while no later check has started, and a reply to a send
 * made before the last Clear is dropped.
 */
export interface ChatRequests {
  checks: number;
  sends: number;
  /** The send whose reply owns the chat state (`thinking`); none once a check or Clear took over. */
  awaiting: number | null;
  /** The number of sends made before the last Clear. */
  sendsBeforeClear: number;
}

export const noChatRequests: ChatRequests = { checks: 0, sends: 0, awaiting: null, sendsBeforeClear: 0 };

/** Where the Edit Layout panel stands and what it shows; kept while the panel is closed. */
export interface LayoutPanelPlace {
  tab: LayoutTab;
  detached: boolean;
  /** Top-left corner of the detached panel in window pixels. */
  corner: WindowPoint;
}

export const CURATOR_NOTE_FIRST = "AI Suggestions Are Based On Your Recent Workspace Activity.";

export interface ViewState {
  selectedGroupId: string;
  popups: Popups;
  panels: OpenPanels;
  layoutPanel: LayoutPanelPlace;
  /** The last message of a workspace operation (the Edit Layout panel's curator note). */
  curatorNote: string;
  /** The app drawer's search text; kept while the drawer is closed. */
  drawerSearch: string;
  /** The local snapshots, newest first. */
  snapshots: readonly SnapshotRecord[];
  /** Why the last snapshot was not stored, for the view it was saved from; none after a stored one. */
  snapshotRefusal: { place: SnapshotPlace; text: string } | null;
  resizingGroupId: string | null;
  dragging: boolean;
  magnet: MagnetFlags;
  /** Grid overlay spacing handed to the board, in pixels. */
  snapGuide: { x: number; y: number };
  windowSize: BoardSize;
  /** The Suno studio's current step. */
  studioStep: SunoStep;
  /** The studio status line, shared by drafting, copying and the Music Locker. */
  studioStatus: string;
  /** Set while a draft, an import or a download runs; only one of them runs at a time. */
  studioBusy: boolean;
  /** The Music Locker's folder access, rights confirmation and fields for this run. */
  locker: LockerView;
  /** The workspace status line (shown in the start menu's heading). */
  workspaceStatus: string;
  localModelState: LocalModelState;
  /** The companion status line: model checks, chat replies and focus messages write it. */
  companionStatus: string;
  /** The local runtime's model names from the last model check, in its order. */
  localModels: readonly string[];
  /** The conversation with the companion, oldest first. */
  conversation: readonly ChatMessage[];
  /** The chat form's message field. */
  chatDraft: string;
  chatRequests: ChatRequests;
  /** The pop-out's Chat & Tools drawer; kept while the pop-out is closed. */
  companionDrawerOpen: boolean;
  /** The Companion Studio's tab; kept while the Studio is closed. */
  studioTab: StudioTab;
  /** The time the focus timer shows against, in milliseconds; refreshed each second while a session runs. */
  focusNowMs: number;
  /** The profile panel's update section: pending update, offered version, busy flag, status line. */
  updates: UpdateState;
  /** The Obsidian connector's fields, found and known vaults and status line. */
  obsidian: ObsidianView;
  /** The display section: the mode and preset last applied there, and its status line. */
  display: DisplayState;
  /** The user's own tiles: the Add Tile panel, the installed applications, a failed opening. */
  tiles: TilesView;
}

export interface AppState {
  workspace: WorkspaceState;
  view: ViewState;
}

/** View state at start-up; the address query may open some popups (see `startUpPopups`). */
export function initialViewState(
  windowSize: BoardSize,
  query: string,
  snapshots: readonly SnapshotRecord[] = [],
  knownVaults: readonly string[] = [],
): ViewState {
  return {
    selectedGroupId: "focus",
    popups: startUpPopups(query),
    panels: closedPanels,
    layoutPanel: { tab: "layout", detached: false, corner: { x: 34, y: 94 } },
    curatorNote: CURATOR_NOTE_FIRST,
    drawerSearch: "",
    snapshots,
    snapshotRefusal: null,
    resizingGroupId: null,
    dragging: false,
    magnet: noMagnet,
    snapGuide: { x: 0, y: 0 },
    windowSize,
    studioStep: "brief",
    studioStatus: SUNO_STATUS.first,
    studioBusy: false,
    locker: initialLockerView,
    workspaceStatus: AUTOSAVE_STATUS.ready,
    localModelState: "idle",
    companionStatus: COMPANION_STATUS_FIRST,
    localModels: [],
    conversation: [],
    chatDraft: "",
    chatRequests: noChatRequests,
    companionDrawerOpen: false,
    studioTab: "presets",
    focusNowMs: Date.now(),
    updates: initialUpdateState,
    obsidian: initialObsidianView(knownVaults),
    display: initialDisplayState,
    tiles: initialTilesView,
  };
}

export function setWindowSize(state: AppState, windowSize: BoardSize): AppState {
  const { width, height } = state.view.windowSize;
  return width === windowSize.width && height === windowSize.height ? state : withView(state, { windowSize });
}

export function setWorkspaceStatus(state: AppState, workspaceStatus: string): AppState {
  return state.view.workspaceStatus === workspaceStatus ? state : withView(state, { workspaceStatus });
}

export function setCuratorNote(state: AppState, curatorNote: string): AppState {
  return state.view.curatorNote === curatorNote ? state : withView(state, { curatorNote });
}

export function selectCard(state: AppState, groupId: string): AppState {
  return state.view.selectedGroupId === groupId ? state : withView(state, { selectedGroupId: groupId });
}

export function toggleCollapsed(state: AppState, groupId: string): AppState {
  const { collapsedGroups } = state.workspace;
  return withWorkspace(state, { collapsedGroups: { ...collapsedGroups, [groupId]: !collapsedGroups[groupId] } });
}

/** Hides the card on every desktop and closes an open card menu. */
export function hideCard(state: AppState, groupId: string): AppState {
  const { hiddenGroupIds } = state.workspace;
  const hidden = hiddenGroupIds.includes(groupId) ? state : withWorkspace(state, { hiddenGroupIds: [...hiddenGroupIds, groupId] });
  return setPopups(hidden, { cardMenu: null });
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
  const studioStep = reachableStep(sunoStepOf(item.label), state.workspace.sunoWorkflow.instrumental);
  return selectCard(withView(openPanel(state, "suno"), { studioStep }), group.id);
}
