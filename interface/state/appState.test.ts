import { describe, expect, it } from "vitest";
import { groupById } from "../model/catalogue";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { hideCard, openItem } from "./cards";
import { closeAllPopups, closedPopups, openPanel, setPopups, toggleCardMenu } from "./popups";

const windowSize = { width: 1440, height: 900 };
const menuOf = (state: AppState) => state.view.popups.cardMenu;
const openPanels = (state: AppState) =>
  Object.keys(state.view.panels).filter((id) => state.view.panels[id as keyof typeof state.view.panels]);

function freshState(query = ""): AppState {
  return {
    workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
    view: initialViewState(windowSize, query),
  };
}

function itemOf(groupId: string, label: string) {
  const group = groupById(groupId)!;
  return { group, item: group.items.find((item) => item.label === label)! };
}

describe("start-up view", () => {
  it.each([
    ["?card-menu=suno-style", { cardMenu: "suno-style" }],
    ["?card-menu=", {}],
    ["?apps", { appDrawer: true }],
    ["?desktop-menu&apps", { desktopMenu: true, appDrawer: true }],
    ["", {}],
  ])("address query %j opens %j", (query, open) => {
    expect(initialViewState(windowSize, query).popups).toEqual({ ...closedPopups, ...open });
  });

  it("selects Focus Space, reports the autosave as ready and has not checked for a local model", () => {
    const { view } = freshState();
    expect([view.selectedGroupId, view.workspaceStatus, view.chat.localModelState]).toEqual(["focus", "Autosave Ready", "idle"]);
  });
});

describe("card menus", () => {
  it("keeps one menu open at a time and closes it on a second toggle", () => {
    const first = toggleCardMenu(freshState(), "focus");
    const second = toggleCardMenu(first, "tools");
    expect([menuOf(first), menuOf(second)]).toEqual(["focus", "tools"]);
    expect(toggleCardMenu(second, "tools").view.popups.cardMenu).toBeNull();
  });

  it("hiding a card lists it once and closes the open menu", () => {
    const hidden = hideCard(hideCard(toggleCardMenu(freshState(), "tools"), "focus"), "focus");
    expect(hidden.workspace.hiddenGroupIds).toEqual(["focus"]);
    expect(hidden.view.popups.cardMenu).toBeNull();
  });
});

describe("closeAllPopups", () => {
  it("closes the popup and every open panel and leaves the selection alone", () => {
    const { group, item } = itemOf("suno", "Music Locker");
    const open = openPanel(openPanel(openItem(toggleCardMenu(freshState(), "focus"), group, item), "companion"), "library");
    expect(openPanels(open)).toEqual(["companion", "library", "suno"]);
    const closed = closeAllPopups(open);
    expect([closed.view.popups, openPanels(closed)]).toEqual([closedPopups, []]);
    expect(closed.view.selectedGroupId).toBe("suno");
  });

  it("closes every menu flag, the context menu, the drawer and the customizer together", () => {
    const open = setPopups(freshState("?desktop-menu&apps"), {
      startMenu: true,
      moodMenu: true,
      profilePanel: true,
      contextMenu: { x: 10, y: 20 },
      layoutPanel: true,
      customizer: "library",
    });
    expect(closeAllPopups(open).view.popups).toEqual(closedPopups);
  });

  it("returns the same state when nothing is open", () => {
    const state = freshState();
    expect(closeAllPopups(state)).toBe(state);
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
    expect([view.panels.suno, view.suno.step, view.selectedGroupId]).toEqual([true, step, groupId]);
  });

  it("opens the Obsidian connector from the Connector Hub", () => {
    const { group, item } = itemOf("connectors", "Obsidian");
    const opened = openItem(freshState(), group, item);
    expect([openPanels(opened), opened.view.selectedGroupId]).toEqual([["obsidian"], "connectors"]);
  });

  it("ignores an item in development", () => {
    const state = freshState();
    const { group, item } = itemOf("connectors", "Gmail");
    expect(openItem(state, group, item)).toBe(state);
  });
});
