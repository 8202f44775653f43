// The shapes of the live state: the saved workspace plus the view state that only lives while the
// program runs, one slice per feature. Types only: every state file takes its shapes from here,
// and each feature's own state file holds its slice's first value and its changes.

import type { BoardSize } from "../model/geometry";
import type { PanelId, SunoStep } from "../model/catalogue";
import type { ChatMessage } from "../model/conversation";
import type { CustomKind } from "../model/customItems";
import type { DisplayState } from "../model/display";
import type { LockerAssetKind } from "../model/records";
import type { SnapshotRecord } from "../model/snapshots";
import type { VaultRecord } from "../model/vaultDiscovery";
import type { WorkspaceState } from "../model/workspace";
import type { LockerFolder } from "../platform/locker";
import type { InstalledApp } from "../platform/ownTiles";
import type { UpdateState } from "../model/updates";

/** A point in window pixels. */
export interface WindowPoint {
  x: number;
  y: number;
}

/** What is open besides the floating panels; none of it is saved. */
export interface Popups {
  startMenu: boolean;
  desktopMenu: boolean;
  moodMenu: boolean;
  profilePanel: boolean;
  /** The canvas context menu's top-left corner while it is open. */
  contextMenu: WindowPoint | null;
  /** The card whose options menu is open. */
  cardMenu: string | null;
  layoutPanel: boolean;
  appDrawer: boolean;
  /** The floating panel whose customizer is open (at most one). */
  customizer: PanelId | null;
  /** The Obsidian connector's support note and its search permission dialog. */
  obsidianAbout: boolean;
  obsidianSearchConsent: boolean;
}

/** Which floating panels are open, by panel id. */
export type OpenPanels = Readonly<Record<PanelId, boolean>>;

export interface MagnetFlags {
  horizontal: boolean;
  vertical: boolean;
}

/** A card gesture under way: a drag's flags and guide, or the card being resized. */
export interface GestureView {
  resizingGroupId: string | null;
  dragging: boolean;
  magnet: MagnetFlags;
  /** Grid overlay spacing handed to the board, in pixels. */
  snapGuide: { x: number; y: number };
}

export type LayoutTab = "layout" | "moods" | "desktops" | "backups" | "safety";

/** Where the Edit Layout panel stands and what it shows; kept while the panel is closed. */
export interface LayoutPanelPlace {
  tab: LayoutTab;
  detached: boolean;
  /** Top-left corner of the detached panel in window pixels. */
  corner: WindowPoint;
}

/** The app drawer's view state besides its open flag (which lives with the popups). */
export interface AppDrawerView {
  /** The search text; kept while the drawer is closed. */
  search: string;
}

/** The views a snapshot is saved from: the Backups tab and the Companion Studio. */
export type SnapshotPlace = "backups" | "studio";

export interface BackupsView {
  /** The local snapshots, newest first. */
  snapshots: readonly SnapshotRecord[];
  /** Why the last snapshot was not stored, for the view it was saved from; none after a stored one. */
  refusal: { place: SnapshotPlace; text: string } | null;
}

export interface SunoView {
  /** The Suno studio's current step. */
  step: SunoStep;
  /** The Suno studio's status line, shared by drafting, copying and the Music Locker. */
  status: string;
  /** Set while a draft, an import or a download runs; only one of them runs at a time. */
  busy: boolean;
}

export interface LockerView {
  /** Read and write access to the chosen folder; none at start. */
  folder: LockerFolder | null;
  rightsConfirmed: boolean;
  link: string;
  displayName: string;
  assetType: LockerAssetKind;
}

/** The local model runtime's state: idle until the first model check. */
export type LocalModelState = "idle" | "checking" | "ready" | "thinking" | "unavailable";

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

export interface ChatView {
  localModelState: LocalModelState;
  /** The local runtime's model names from the last model check, in its order. */
  localModels: readonly string[];
  /** The conversation with the companion, oldest first. */
  conversation: readonly ChatMessage[];
  /** The chat form's message field. */
  draft: string;
  requests: ChatRequests;
}

/** The companion pop-out's view state. */
export interface CompanionView {
  /** The companion status line: model checks, chat replies and focus messages write it. */
  status: string;
  /** The pop-out's Chat & Tools drawer; kept while the pop-out is closed. */
  drawerOpen: boolean;
}

export type CompanionStudioTab = "presets" | "identity" | "style" | "behavior";

export interface CompanionStudioView {
  /** The Companion Studio's tab; kept while the Studio is closed. */
  tab: CompanionStudioTab;
}

export interface FocusView {
  /** The time the focus timer shows against, in milliseconds; refreshed each second while a session runs. */
  nowMs: number;
}

export interface ObsidianView {
  /** The "Known Vaults" field: the vault the requests are for. */
  vaultName: string;
  /** The id of the vault chosen from the discovery result; empty when it is known by name only. */
  selectedVaultId: string;
  /** The last discovery result, in the host's order. */
  foundVaults: readonly VaultRecord[];
  /** Vault names used before, most recent first. */
  knownVaults: readonly string[];
  noteName: string;
  captureText: string;
  searchText: string;
  /** The Obsidian status line. */
  status: string;
}

export interface TilesView {
  /** Inside the host applications and folders can be added and opened; in a browser only links. */
  hosted: boolean;
  /** The card the Add Tile panel puts tiles on. */
  groupId: string;
  form: CustomKind;
  /** The Add Tile panel's status line. */
  status: string;
  /** The panel's application search text. */
  search: string;
  /** The installed applications, once listed (null before). */
  applications: readonly InstalledApp[] | null;
  /** A failed opening, shown in its card's status line until the next opening. */
  notice: { groupId: string; text: string } | null;
}

export interface ViewState {
  selectedGroupId: string;
  popups: Popups;
  panels: OpenPanels;
  windowSize: BoardSize;
  /** The workspace status line (shown in the start menu's heading). */
  workspaceStatus: string;
  /** The last message of a workspace operation (the Edit Layout panel's curator note). */
  curatorNote: string;
  gesture: GestureView;
  layoutPanel: LayoutPanelPlace;
  appDrawer: AppDrawerView;
  backups: BackupsView;
  /** The Suno studio's step, status line and busy flag. */
  suno: SunoView;
  /** The Music Locker's folder access, rights confirmation and fields for this run. */
  locker: LockerView;
  /** The companion chat: the local models, the conversation and its form. */
  chat: ChatView;
  companion: CompanionView;
  companionStudio: CompanionStudioView;
  focus: FocusView;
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
