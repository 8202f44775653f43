import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./theme/index.css";
import { App } from "./App";
import { KNOWN_VAULTS_KEY, parseKnownVaults } from "./model/knownVaults";
import { SNAPSHOTS_KEY, parseSnapshotList } from "./model/snapshots";
import { WORKSPACE_KEY, loadWorkspace } from "./model/workspace";
import { readDeviceStore, writeDeviceStore } from "./platform/deviceStore";
import { initialViewState } from "./state/appState";
import { createAppStore } from "./state/store";

const windowSize = { width: window.innerWidth, height: window.innerHeight };
const workspace = loadWorkspace({ getItem: readDeviceStore }, { nowMs: Date.now(), windowSize });
const snapshots = parseSnapshotList(readDeviceStore(SNAPSHOTS_KEY));
const knownVaults = parseKnownVaults(readDeviceStore(KNOWN_VAULTS_KEY));
const store = createAppStore(
  { workspace, view: initialViewState(windowSize, window.location.search, snapshots, knownVaults) },
  { write: (text) => writeDeviceStore(WORKSPACE_KEY, text) },
);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App store={store} />
  </StrictMode>,
);
