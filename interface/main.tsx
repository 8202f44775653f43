import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./theme/index.css";
import { App } from "./App";
import { SNAPSHOTS_KEY, parseSnapshotList } from "./model/snapshots";
import { WORKSPACE_KEY, loadWorkspace } from "./model/workspace";
import { readDeviceStore, writeDeviceStore } from "./platform/deviceStore";
import { initialViewState } from "./state/appState";
import { createAppStore } from "./state/store";

const windowSize = { width: window.innerWidth, height: window.innerHeight };
const workspace = loadWorkspace({ getItem: readDeviceStore }, { nowMs: Date.now(), windowSize });
const store = createAppStore(
  { workspace, view: initialViewState(windowSize, window.location.search, parseSnapshotList(readDeviceStore(SNAPSHOTS_KEY))) },
  { write: (text) => writeDeviceStore(WORKSPACE_KEY, text) },
);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App store={store} />
  </StrictMode>,
);
