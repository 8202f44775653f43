import { describe, expect, it } from "vitest";
import { addTab } from "../model/groupSettings";
import { groupById } from "../model/catalogue";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { patchCardSettings } from "./cards";
import { addOwnTile, openTilePanel, removeOwnTile, renameOwnTile, setOwnTileIcon, setOwnTileTone } from "./ownTiles";

const windowSize = { width: 1440, height: 900 };
const LINK = { kind: "link", url: "https://a.example/" } as const;

function freshState(): AppState {
  return { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "?card-menu=tools&apps") };
}

describe("adding and editing the user's own tiles", () => {
  it("opens the panel for the card, closing the card menu and the drawer", () => {
    const opened = openTilePanel(freshState(), "tools", "folder");
    expect(opened.view.panels.tiles).toBe(true);
    expect(opened.view.popups).toMatchObject({ cardMenu: null, appDrawer: false });
    expect(opened.view.tiles).toMatchObject({ groupId: "tools", form: "folder" });
  });

  it("adds a tile to the card's active tab and reports it; a refused name is reported instead", () => {
    const tools = groupById("tools")!;
    let state = openTilePanel(freshState(), "tools", "link");
    state = patchCardSettings(state, "tools", addTab(tools, state.workspace.groupSettings.tools, 5));
    const tabId = "tab-5";
    state = addOwnTile(state, "Atlas", LINK, 77);
    expect(state.view.tiles.status).toBe("Added Atlas To Daily Tools.");
    expect(state.workspace.customItems.tools.map((item) => item.id)).toEqual(["item-77"]);
    expect(state.workspace.groupSettings.tools.itemTabIds).toMatchObject({ "item-77": tabId, Downloads: "main" });

    const refused = addOwnTile(state, "downloads", LINK, 78);
    expect(refused.view.tiles.status).toBe("This Card Already Has A Tile With That Name.");
    expect(refused.workspace).toBe(state.workspace);
  });

  it("renames, recolours, gives another icon and removes, forgetting the tile's tab", () => {
    let state = addOwnTile(openTilePanel(freshState(), "tools", "link"), "Atlas", LINK, 77);
    const renamed = renameOwnTile(state, "tools", "item-77", "Maps");
    expect(renamed.problem).toBeNull();
    state = setOwnTileIcon(setOwnTileTone(renamed.state, "tools", "item-77", "gold"), "tools", "item-77", "star");
    expect(state.workspace.customItems.tools[0]).toMatchObject({ label: "Maps", tone: "gold", icon: "star" });
    expect(renameOwnTile(state, "tools", "item-77", "").problem).toBe("A Tile Name Needs 1 To 28 Characters.");

    const removed = removeOwnTile(state, "tools", "item-77");
    expect(removed.workspace.customItems).toEqual({});
    expect(Object.hasOwn(removed.workspace.groupSettings.tools.itemTabIds!, "item-77")).toBe(false);
    expect(removeOwnTile(removed, "tools", "item-77")).toBe(removed);
  });
});
