import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./theme/index.css";
import { App } from "./App";
import { initialViewState } from "./canvas/appState";
import { createAppStore } from "./canvas/store";
import { WORKSPACE_KEY, loadWorkspace } from "./model/workspace";
import { readDeviceStore, writeDeviceStore } from "./platform/deviceStore";

const windowSize = { width: window.innerWidth, height: window.innerHeight };
const workspace = loadWorkspace({ getItem: readDeviceStore }, Date.now(), windowSize);
const store = createAppStore(
  { workspace, view: initialViewState(windowSize, window.location.search) },
  { write: (text) => writeDeviceStore(WORKSPACE_KEY, text) },
);

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <App store={store} />
  </StrictMode>,
);
