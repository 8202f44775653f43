// The interface's live state: the saved workspace values plus what only lives while the
// program runs (selection, the open popup and panels, gestures, window size), composed here from
// each feature's slice. Every change is a function from one state to the next; the shapes are in
// `./types`.

import type { BoardSize } from "../model/geometry";
import { AUTOSAVE_STATUS } from "../model/autosave";
import { initialDisplayState } from "../model/display";
import type { SnapshotRecord } from "../model/snapshots";
import { initialUpdateState } from "../model/updates";
import { initialAppDrawerView } from "./appDrawer";
import { initialBackupsView } from "./backups";
import { withView } from "./change";
import { initialChatView } from "./chat";
import { initialCompanionView } from "./companionPopout";
import { initialCompanionStudioView } from "./companionStudio";
import { initialFocusView } from "./focus";
import { noGesture } from "./gestures";
import { initialLayoutPanelPlace } from "./layoutPanel";
import { initialLockerView } from "./locker";
import { initialObsidianView } from "./obsidian";
import { initialTilesView } from "./ownTiles";
import { closedPanels, startUpPopups } from "./popups";
import { initialSunoView } from "./suno";
import type { AppState, ViewState } from "./types";
import { CURATOR_NOTE_FIRST } from "./workspaceNotes";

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
    windowSize,
    workspaceStatus: AUTOSAVE_STATUS.ready,
    curatorNote: CURATOR_NOTE_FIRST,
    gesture: noGesture,
    layoutPanel: initialLayoutPanelPlace,
    appDrawer: initialAppDrawerView,
    backups: initialBackupsView(snapshots),
    suno: initialSunoView,
    locker: initialLockerView,
    chat: initialChatView,
    companion: initialCompanionView,
    companionStudio: initialCompanionStudioView,
    focus: initialFocusView(Date.now()),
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
