import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./theme/index.css";
import { App } from "./App";
import { CHAT_KEY, loadConversation } from "./model/conversation";
import { KNOWN_VAULTS_KEY, parseKnownVaults } from "./model/knownVaults";
import { SNAPSHOTS_KEY, parseSnapshotList } from "./model/snapshots";
import { WORKSPACE_KEY, loadWorkspace } from "./model/workspace";
import { readDeviceStore, writeDeviceStore } from "./platform/deviceStore";
import { hasHostBridge } from "./platform/host";
import { localModelClient } from "./platform/localModel";
import { markWindowAtRest } from "./platform/windowAttention";
import { listApplicationsForTiles } from "./canvas/tiles/tileActions";
import { initialViewState } from "./state/appState";
import { checkModelsWhenPopoutOpens, keepConversationSaved } from "./state/chat";
import { checkModelsWhenSunoOpens } from "./state/suno";
import { createAppStore } from "./state/store";

const windowSize = { width: window.innerWidth, height: window.innerHeight };
const { workspace, keep } = loadWorkspace({ getItem: readDeviceStore, setItem: writeDeviceStore }, { nowMs: Date.now(), windowSize });
const snapshots = parseSnapshotList(readDeviceStore(SNAPSHOTS_KEY));
const knownVaults = parseKnownVaults(readDeviceStore(KNOWN_VAULTS_KEY));
const view = initialViewState(windowSize, window.location.search, snapshots, knownVaults);
const store = createAppStore(
  {
    workspace,
    view: {
      ...view,
      chat: { ...view.chat, conversation: loadConversation(readDeviceStore(CHAT_KEY)) },
      tiles: { ...view.tiles, hosted: hasHostBridge() },
    },
  },
  { write: (text) => writeDeviceStore(WORKSPACE_KEY, text), keepStored: keep },
);
keepConversationSaved(store, (text) => writeDeviceStore(CHAT_KEY, text));
checkModelsWhenPopoutOpens(store, localModelClient);
checkModelsWhenSunoOpens(store, localModelClient);
listApplicationsForTiles(store);
markWindowAtRest();

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App store={store} />
  </StrictMode>,
);
