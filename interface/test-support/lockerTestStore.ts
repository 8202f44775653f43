// A store holding a Music Locker of given assets, and a linked asset, for the locker's tests.

import { NO_MUSIC_FOLDER, type LockerAsset } from "../model/records";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "../state/appState";
import { createAppStore, type AppStore } from "../state/store";

const windowSize = { width: 1440, height: 900 };

export const linkedAsset: LockerAsset = {
  id: "suno-asset-1-a",
  label: "Demo Take",
  kind: "song",
  sourceUrl: "https://cdn.test/demo.mp3",
  fileName: "demo.mp3",
  addedAt: "2025-06-01T12:00:00.000Z",
  stored: false,
};

export function lockerStore(assets: LockerAsset[], folderName = NO_MUSIC_FOLDER): AppStore {
  const workspace = normaliseWorkspace(null, { nowMs: 0, windowSize });
  workspace.sunoWorkflow = { ...workspace.sunoWorkflow, locker: { folderName, assets } };
  return createAppStore(
    { workspace, view: initialViewState(windowSize, "") },
    { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } },
  );
}
