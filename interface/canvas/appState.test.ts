import { describe, expect, it } from "vitest";
import { groupById } from "../model/catalogue";
import { loadWorkspace } from "../model/workspace";
import {
  closeAllPopups,
  hideCard,
  initialViewState,
  openItem,
  setMagnet,
  setPlacementMode,
  startDragging,
  toggleCardMenu,
  type AppState,
} from "./appState";

const windowSize = { width: 1440, height: 900 };

function freshState(query = ""): AppState {
  return {
    workspace: loadWorkspace({ getItem: () => null }, 0, windowSize),
    view: initialViewState(windowSize, query),
  };
}

function itemOf(groupId: string, label: string) {
  const group = groupById(groupId)!;
  return { group, item: group.items.find((item) => item.label === label)! };
}

describe("start-up view", () => {
  it.each([
    ["?card-menu=suno-style", "suno-style"],
    ["?card-menu=", null],
    ["?apps", null],
    ["", null],
  ])("address query %j opens the menu of %j", (query, open) => {
    expect(initialViewState(windowSize, query).openCardMenuId).toBe(open);
  });

  it("selects Focus Space, reports the autosave as ready and has not checked for a local model", () => {
    const { view } = freshState();
    expect([view.selectedGroupId, view.workspaceStatus, view.localModelState]).toEqual(["focus", "Autosave Ready", "idle"]);
  });
});

describe("card menus", () => {
  it("keeps one menu open at a time and closes it on a second toggle", () => {
    const first = toggleCardMenu(freshState(), "focus");
    const second = toggleCardMenu(first, "tools");
    expect([first.view.openCardMenuId, second.view.openCardMenuId]).toEqual(["focus", "tools"]);
    expect(toggleCardMenu(second, "tools").view.openCardMenuId).toBeNull();
  });

  it("hiding a card lists it once and closes the open menu", () => {
    const hidden = hideCard(hideCard(toggleCardMenu(freshState(), "tools"), "focus"), "focus");
    expect(hidden.workspace.hiddenGroupIds).toEqual(["focus"]);
    expect(hidden.view.openCardMenuId).toBeNull();
  });

  it("closing all popups leaves the selection alone", () => {
    const { group, item } = itemOf("suno", "Music Locker");
    const open = openItem(toggleCardMenu(freshState(), "focus"), group, item);
    const closed = closeAllPopups(open);
    expect([closed.view.openCardMenuId, closed.view.studioOpen, closed.view.obsidianPanelOpen]).toEqual([null, false, false]);
    expect(closed.view.selectedGroupId).toBe("suno");
  });
});

describe("openItem", () => {
  it.each([
    ["suno", "Music Locker", false, "assets"],
    ["suno", "Open Workbench", false, "brief"],
    ["suno-lyrics", "Draft Lyrics", false, "lyrics"],
    ["suno-lyrics", "Draft Lyrics", true, "style"],
    ["suno-controls", "Review & Copy", true, "handoff"],
  ])("%s / %s (instrumental %s) opens the studio at %s and selects the card", (groupId, label, instrumental, step) => {
    const state = freshState();
    const instrumentalState = {
      ...state,
      workspace: { ...state.workspace, sunoWorkflow: { ...state.workspace.sunoWorkflow, instrumental } },
    };
    const { group, item } = itemOf(groupId, label);
    const { view } = openItem(instrumentalState, group, item);
    expect([view.studioOpen, view.studioStep, view.selectedGroupId]).toEqual([true, step, groupId]);
  });

  it("opens the Obsidian connector from the Connector Hub", () => {
    const { group, item } = itemOf("connectors", "Obsidian");
    const { view } = openItem(freshState(), group, item);
    expect([view.obsidianPanelOpen, view.studioOpen, view.selectedGroupId]).toEqual([true, false, "connectors"]);
  });

  it("ignores an item in development", () => {
    const state = freshState();
    const { group, item } = itemOf("connectors", "Gmail");
    expect(openItem(state, group, item)).toBe(state);
  });
});

describe("dragging", () => {
  it.each([
    ["grid", { x: 38, y: 36 }],
    ["free", { x: 0, y: 0 }],
  ] as const)("a %s drag shows the snap guide spacing %o", (mode, spacing) => {
    const state = freshState();
    const dragging = startDragging({ ...state, workspace: { ...state.workspace, mode } });
    expect(dragging.view.dragging).toBe(true);
    expect(dragging.view.snapGuide).toEqual(spacing);
  });
});

describe("setPlacementMode", () => {
  const drawn = {
    size: { width: 1000, height: 720 },
    cards: [{ id: "focus", x: 10, y: 10, width: 418, height: 324 }],
  };

  it("settles drawn cards on the half-unit grid when Grid Snap is chosen", () => {
    const dragging = setMagnet(startDragging(freshState()), { horizontal: true, vertical: false });
    const { workspace, view } = setPlacementMode(dragging, "grid", drawn);
    expect(workspace.mode).toBe("grid");
    expect(workspace.positions.focus.x).toBeCloseTo(11.4);
    expect(workspace.positions.focus.y).toBeCloseTo(10);
    expect(workspace.positions.tools).toEqual(dragging.workspace.positions.tools);
    expect([view.dragging, view.magnet.horizontal, view.snapGuide]).toEqual([false, false, { x: 38, y: 36 }]);
  });

  it.each(["free", "location"] as const)("moves no card when %s is chosen", (mode) => {
    const state = freshState();
    const chosen = setPlacementMode(state, mode, drawn);
    expect(chosen.workspace.mode).toBe(mode);
    expect(chosen.workspace.positions).toBe(state.workspace.positions);
  });
});
