// @vitest-environment jsdom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it, vi } from "vitest";
import { FEATURE_PARTS } from "../App";
import { normaliseWorkspace, type WorkspaceState } from "../model/workspace";
import { initialViewState } from "../state/appState";
import type { AppState } from "../state/types";
import { memoryStore } from "../state/memoryStore";
import { openPanel } from "../state/popups";
import { StoreContext, type AppStore } from "../state/store";
import { DesktopCanvas } from "./DesktopCanvas";
import { FeaturePartsContext } from "./featureParts";
import { FloatingPanels } from "./panels/FloatingPanels";
import { BOARD_FAULT_LINE, PANEL_FAULT_LINE } from "./ViewBoundary";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const windowSize = { width: 1440, height: 900 };
const cleanups: (() => void)[] = [];

afterEach(() => {
  for (const cleanup of cleanups.splice(0)) cleanup();
  vi.restoreAllMocks();
});

/** A workspace one of whose values throws when a view reads it, as a value no view was made for would. */
function workspaceFailingAt(read: (workspace: WorkspaceState) => WorkspaceState): WorkspaceState {
  return read(normaliseWorkspace(null, { nowMs: 0, windowSize }));
}

function throwingGetter<T extends object>(target: T, key: string): T {
  Object.defineProperty(target, key, {
    enumerable: true,
    get() {
      throw new TypeError(`Cannot read properties of undefined (reading '${key}')`);
    },
  });
  return target;
}

/** A store that counts saves, so a test can tell that a fault saved nothing. */
function storeOf(state: AppState): AppStore & { saves: number } {
  const inner = memoryStore(state);
  const store = { ...inner, saves: 0, flush: () => void store.saves++, saveNow: () => (store.saves++, false) };
  return store;
}

function draw(store: AppStore, view: React.ReactNode): HTMLElement {
  const host = document.createElement("div");
  document.body.append(host);
  const root = createRoot(host);
  vi.spyOn(console, "error").mockImplementation(() => {});
  act(() =>
    root.render(
      <StoreContext.Provider value={store}>
        <FeaturePartsContext.Provider value={FEATURE_PARTS}>{view}</FeaturePartsContext.Provider>
      </StoreContext.Provider>,
    ),
  );
  cleanups.push(() => {
    act(() => root.unmount());
    host.remove();
  });
  return host;
}

describe("a view that fails while drawing", () => {
  it("leaves the board's short line in its place while the top bar and the panels stay drawn", () => {
    const workspace = workspaceFailingAt((ws) => ({
      ...ws,
      groupSettings: { ...ws.groupSettings, focus: throwingGetter({ ...ws.groupSettings.focus }, "tabs") },
    }));
    const state: AppState = { workspace, view: initialViewState(windowSize, "") };
    const store = storeOf(openPanel(state, "library"));
    const host = draw(
      store,
      <DesktopCanvas topBar={<header className="topbar">Top Bar</header>}>
        <FloatingPanels />
      </DesktopCanvas>,
    );

    expect(host.querySelector(".group-layout .view-fault")?.textContent).toBe(BOARD_FAULT_LINE);
    expect(host.querySelector("[data-group-id]")).toBeNull();
    expect(host.querySelector(".topbar")?.textContent).toBe("Top Bar");
    expect(host.querySelector('[data-panel-id="library"]')?.classList.contains("view-fault-panel")).toBe(false);
    expect(store.getState().workspace).toBe(workspace);
    expect(store.saves).toBe(0);
  });

  it("closes only that panel's view: its line stands at the panel's place, the other panel and the board keep working", () => {
    const workspace = workspaceFailingAt((ws) => throwingGetter({ ...ws }, "sunoWorkflow"));
    const state: AppState = { workspace, view: initialViewState(windowSize, "") };
    const store = storeOf(openPanel(openPanel(state, "library"), "suno"));
    const host = draw(
      store,
      <DesktopCanvas>
        <FloatingPanels />
      </DesktopCanvas>,
    );

    const failed = host.querySelector<HTMLElement>('[data-panel-id="suno"]')!;
    expect(failed.classList.contains("view-fault-panel")).toBe(true);
    expect(failed.querySelector(".view-fault")?.textContent).toBe(PANEL_FAULT_LINE);
    expect(failed.style.left).not.toBe("");
    expect(host.querySelector('[data-panel-id="library"]')?.classList.contains("moxi-library")).toBe(true);
    expect(host.querySelectorAll("[data-group-id]").length).toBeGreaterThan(0);
    expect(store.saves).toBe(0);

    act(() => failed.querySelector<HTMLButtonElement>(".view-fault-close")!.click());
    expect(store.getState().view.panels.suno).toBe(false);
    expect(host.querySelector('[data-panel-id="suno"]')).toBeNull();
    expect(host.querySelector('[data-panel-id="library"]')).not.toBeNull();
  });
});
