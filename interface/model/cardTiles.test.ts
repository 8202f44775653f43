import { describe, expect, it } from "vitest";
import { catalogueCounts, drawerGroups } from "../canvas/drawer/drawerGroups";
import { groupById } from "./catalogue";
import { cardStatus, cardTiles, isTileReady, shownTiles, tileBlock, tileDescription, type InstalledApps } from "./cardTiles";
import { readCustomItems } from "./customItems";
import { addTab, moveItemToActiveTab, removeTab, type GroupSettings } from "./groupSettings";

const connectors = groupById("connectors")!;

/** Two tiles of the user's own on Connector Hub: a rose link "Atlas" and a blue application "Be". */
const own = readCustomItems({
  connectors: [
    { id: "item-1", label: "Atlas", icon: "globe", tone: "rose", target: { kind: "link", url: "https://atlas.example/" } },
    { id: "item-2", label: "Be", icon: "rocket", tone: "blue", target: { kind: "app", appId: "be.desktop" } },
  ],
});

function labels(settings: GroupSettings | undefined): string[] {
  return shownTiles(connectors, settings, own).map((tile) => tile.label);
}

describe("a card's tiles with the user's own", () => {
  it.each<[GroupSettings["sort"], string[]]>([
    ["manual", ["Gmail", "Drive", "Notion", "Slack", "Calendar", "Workflows", "Obsidian", "Atlas", "Be"]],
    ["name", ["Atlas", "Be", "Calendar", "Drive", "Gmail", "Notion", "Obsidian", "Slack", "Workflows"]],
    ["type", ["Calendar", "Be", "Slack", "Drive", "Workflows", "Gmail", "Atlas", "Notion", "Obsidian"]],
    ["size", ["Workflows", "Calendar", "Obsidian", "Notion", "Gmail", "Drive", "Slack", "Atlas", "Be"]],
  ])("sort %s places them among the catalogue's tiles", (sort, expected) => {
    expect(labels({ sort })).toEqual(expected);
  });

  it("follows the tabs by id: a tile without an entry is in Main, a moved one in its tab, and removing the tab brings it back", () => {
    const withTab = { ...addTab(connectors, undefined, 7) } as GroupSettings;
    expect(labels(withTab)).toEqual([]);
    const moved = { ...withTab, ...moveItemToActiveTab(connectors, withTab, "item-1", ["item-1", "item-2"]) };
    expect(labels(moved)).toEqual(["Atlas"]);
    expect(labels({ ...moved, activeTabId: "main" })).toContain("Be");
    expect(labels({ ...moved, activeTabId: "main" })).not.toContain("Atlas");
    const removedMain = { ...moved, ...removeTab(connectors, moved, "main", ["item-1", "item-2"]) };
    expect(labels(removedMain)).toHaveLength(9);
  });

  it("keeps a tile with the same label as nothing else: its tab entry is its id", () => {
    expect(
      cardTiles(connectors, own)
        .map((tile) => tile.key)
        .slice(-2),
    ).toEqual(["item-1", "item-2"]);
  });
});

describe("whether one of the user's own tiles opens", () => {
  const [link, app] = own.connectors;
  it.each<[string, InstalledApps, [boolean, boolean]]>([
    ["in a browser: links only", { hosted: false, ids: null }, [true, false]],
    ["in the host before the listing", { hosted: true, ids: null }, [true, true]],
    ["in the host with the application installed", { hosted: true, ids: new Set(["be.desktop"]) }, [true, true]],
    ["in the host without it", { hosted: true, ids: new Set(["other.desktop"]) }, [true, false]],
  ])("%s", (_case, apps, ready) => {
    const tiles = cardTiles(connectors, own).slice(-2);
    expect(tiles.map((tile) => isTileReady(connectors, tile, apps))).toEqual(ready);
  });

  it("says why it cannot", () => {
    const tile = cardTiles(connectors, own).at(-1)!;
    expect(tileDescription(tile, tileBlock(app, { hosted: true, ids: new Set() }))).toBe("Not Installed On This Device.");
    expect(tileDescription(tile, tileBlock(app, { hosted: false, ids: null }))).toBe("Opens Only In The Nestglow App.");
    expect(tileDescription(cardTiles(connectors, own).at(-2)!, tileBlock(link, { hosted: false, ids: null }))).toBe(
      "Opens atlas.example In Your Browser.",
    );
  });
});

describe("counting the user's own tiles", () => {
  it("adds them to the card's status line", () => {
    expect(cardStatus(connectors, own)).toBe("Obsidian Ready · 6 In Development · 2 Custom Tiles");
    expect(cardStatus(groupById("focus")!, own)).toBe("4 Apps In Development");
  });

  it("counts them as ready in the drawer and lists them after the card's items, found by the search", () => {
    expect(catalogueCounts(own)).toEqual({ ready: 18, inDevelopment: 27 });
    expect(drawerGroups("hub at", "en-US", own).map(({ items }) => items.map((tile) => tile.label))).toEqual([["Atlas"]]);
    expect(
      drawerGroups("", "en-US", own)
        .find(({ group }) => group.id === "connectors")!
        .items.map((tile) => tile.label)
        .slice(-2),
    ).toEqual(["Atlas", "Be"]);
  });
});
