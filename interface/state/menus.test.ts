import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { withView } from "./change";
import {
  chooseMood,
  closeContextMenu,
  closeProfilePanel,
  closeStartMenu,
  openAppSearch,
  openContextMenu,
  openMoodScenes,
  openQuickSettings,
  toggleAppDrawer,
  toggleClockFormat,
  toggleDesktopMenu,
  toggleLayoutPanel,
  toggleMoodMenu,
  toggleProfilePanel,
  toggleStartMenu,
} from "./menus";
import { closedPopups } from "./popups";
import type { Popups } from "./types";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = {
  workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
  view: initialViewState(windowSize, ""),
};

function withPopups(popups: Partial<Popups>): AppState {
  return withView(fresh, { popups: { ...closedPopups, ...popups } });
}

const point = { x: 120, y: 340 };
const everything: Partial<Popups> = {
  startMenu: true,
  desktopMenu: true,
  moodMenu: true,
  profilePanel: true,
  contextMenu: { x: 5, y: 6 },
  cardMenu: "tools",
  layoutPanel: true,
  appDrawer: true,
};

describe("the chrome's toggles", () => {
  it.each<[string, (state: AppState) => AppState, Partial<Popups>, Partial<Popups>]>([
    [
      "start trigger opens the start menu, closes the context menu",
      toggleStartMenu,
      { contextMenu: point, moodMenu: true },
      { startMenu: true, moodMenu: true },
    ],
    ["start trigger closes an open start menu", toggleStartMenu, { startMenu: true, desktopMenu: true }, { desktopMenu: true }],
    ["a start entry closes the start menu only", closeStartMenu, everything, { ...everything, startMenu: false }],
    [
      "desktop trigger opens its menu, closes the mood menu",
      toggleDesktopMenu,
      { moodMenu: true, profilePanel: true },
      { desktopMenu: true, profilePanel: true },
    ],
    ["desktop trigger closes its open menu", toggleDesktopMenu, { desktopMenu: true, startMenu: true }, { startMenu: true }],
    [
      "mood trigger opens its menu, closes the desktop menu",
      toggleMoodMenu,
      { desktopMenu: true, startMenu: true },
      { moodMenu: true, startMenu: true },
    ],
    ["mood trigger closes its open menu", toggleMoodMenu, { moodMenu: true }, {}],
    ["Edit Layout opens the panel", toggleLayoutPanel, { moodMenu: true }, { layoutPanel: true, moodMenu: true }],
    ["Edit Layout closes the open panel", toggleLayoutPanel, { layoutPanel: true, appDrawer: true }, { appDrawer: true }],
    ["profile button opens the panel", toggleProfilePanel, { startMenu: true }, { profilePanel: true, startMenu: true }],
    ["profile button closes the open panel", toggleProfilePanel, { profilePanel: true }, {}],
    ["a profile entry closes the profile panel only", closeProfilePanel, everything, { ...everything, profilePanel: false }],
    [
      "a context request opens the menu at the point, closes the start menu",
      (s) => openContextMenu(s, point),
      { startMenu: true, desktopMenu: true },
      { contextMenu: point, desktopMenu: true },
    ],
    ["a second context request moves the menu", (s) => openContextMenu(s, point), { contextMenu: { x: 1, y: 2 } }, { contextMenu: point }],
    ["a context entry closes the context menu only", closeContextMenu, everything, { ...everything, contextMenu: null }],
    ["Search opens the drawer", openAppSearch, { moodMenu: true }, { appDrawer: true, moodMenu: true }],
    ["Search keeps an open drawer open", openAppSearch, { appDrawer: true }, { appDrawer: true }],
    ["All Apps opens the drawer", toggleAppDrawer, { startMenu: true }, { appDrawer: true, startMenu: true }],
    ["All Apps closes the open drawer", toggleAppDrawer, { appDrawer: true }, {}],
    [
      "Mood Scenes opens the mood menu, closes desktop menu and profile panel",
      openMoodScenes,
      { desktopMenu: true, profilePanel: true, startMenu: true },
      { moodMenu: true, startMenu: true },
    ],
    ["Mood Scenes keeps an open mood menu open", openMoodScenes, { moodMenu: true }, { moodMenu: true }],
    [
      "Quick Settings opens the profile panel, closes mood and desktop menus",
      openQuickSettings,
      { desktopMenu: true, moodMenu: true, layoutPanel: true },
      { profilePanel: true, layoutPanel: true },
    ],
    ["choosing a mood closes the mood menu", (s) => chooseMood(s, "night"), { moodMenu: true, desktopMenu: true }, { desktopMenu: true }],
  ])("%s", (_case, change, before, after) => {
    expect(change(withPopups(before)).view.popups).toEqual({ ...closedPopups, ...after });
  });

  it("Search empties the drawer's search text; All Apps keeps it", () => {
    const searched = withView(fresh, { appDrawer: { search: "lab" } });
    expect(openAppSearch(searched).view.appDrawer.search).toBe("");
    expect(toggleAppDrawer(searched).view.appDrawer.search).toBe("lab");
  });

  it("Edit Layout opens the panel on the tab it last showed", () => {
    const onBackups = withView(fresh, { layoutPanel: { ...fresh.view.layoutPanel, tab: "backups" } });
    expect(toggleLayoutPanel(onBackups).view.layoutPanel.tab).toBe("backups");
  });

  it("choosing a mood makes it current; the workspace is untouched when it already is", () => {
    expect(chooseMood(fresh, "night").workspace.moodId).toBe("night");
    expect(chooseMood(fresh, "calm").workspace).toBe(fresh.workspace);
  });

  it("the clock switches between 12- and 24-hour time", () => {
    expect(toggleClockFormat(fresh).workspace.use24HourTime).toBe(true);
    expect(toggleClockFormat(toggleClockFormat(fresh)).workspace.use24HourTime).toBe(false);
  });

  it("toggles change no saved value", () => {
    for (const change of [toggleStartMenu, toggleDesktopMenu, toggleMoodMenu, toggleProfilePanel, openMoodScenes, openQuickSettings]) {
      expect(change(fresh).workspace).toBe(fresh.workspace);
    }
  });
});
