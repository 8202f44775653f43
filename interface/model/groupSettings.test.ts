import { describe, expect, it } from "vitest";
import { GROUPS, groupById, type Group } from "./catalogue";
import {
  addTab,
  defaultGroupSettings,
  moveItemToActiveTab,
  patchGroupSettings,
  readCardSettings,
  recolourActiveTab,
  removeTab,
  renameActiveTab,
  resetItemIcon,
  setItemIcon,
  shownItems,
  type GroupSettings,
} from "./groupSettings";

const hub = groupById("connectors")!;
const focus = groupById("focus")!;

const labels = (group: Group, settings: unknown) => shownItems(group, settings).map((item) => item.label);
const apply = (settings: GroupSettings, patch: Partial<GroupSettings>): GroupSettings => ({ ...settings, ...patch });

describe("default settings", () => {
  it("covers all twelve cards with the first item's tone and one Main tab", () => {
    const defaults = defaultGroupSettings();
    expect(Object.keys(defaults)).toEqual(GROUPS.map((group) => group.id));
    expect(defaults.connectors).toEqual({
      sort: "manual",
      background: "default",
      cardColor: "rose",
      outline: "soft",
      tabs: [{ id: "main", label: "Main", tone: "rose" }],
      activeTabId: "main",
      itemTabIds: Object.fromEntries(hub.items.map((item) => [item.label, "main"])),
    });
    expect(defaultGroupSettings().connectors).not.toBe(defaults.connectors);
  });
});

describe("reading stored settings", () => {
  it.each([
    ["no record → defaults", undefined, { sort: "manual", outline: "soft", cardColor: "violet", tabs: ["main"], active: "main" }],
    ["garbage record → defaults", "garbage", { sort: "manual", outline: "soft", cardColor: "violet", tabs: ["main"], active: "main" }],
    [
      "only sort: Main tab, soft, first tab's tone",
      { sort: "name" },
      { sort: "name", outline: "soft", cardColor: "violet", tabs: ["main"], active: "main" },
    ],
    [
      "unknown sort keeps catalogue order",
      { sort: "random" },
      { sort: "manual", outline: "soft", cardColor: "violet", tabs: ["main"], active: "main" },
    ],
    [
      "missing colour → active tab's tone",
      {
        tabs: [
          { id: "main", label: "Main", tone: "violet" },
          { id: "tab-1", label: "B", tone: "gold" },
        ],
        activeTabId: "tab-1",
      },
      { sort: "manual", outline: "soft", cardColor: "gold", tabs: ["main", "tab-1"], active: "tab-1" },
    ],
    [
      "unknown active id → first tab",
      { tabs: [{ id: "tab-1", label: "B", tone: "gold" }], activeTabId: "main", outline: "pulse" },
      { sort: "manual", outline: "pulse", cardColor: "gold", tabs: ["tab-1"], active: "tab-1" },
    ],
    [
      "empty tab list → Main tab",
      { tabs: [], cardColor: "teal" },
      { sort: "manual", outline: "soft", cardColor: "teal", tabs: ["main"], active: "main" },
    ],
  ])("%s", (_case, stored, expected) => {
    const view = readCardSettings(focus, stored);
    expect({
      sort: view.sort,
      outline: view.outline,
      cardColor: view.cardColor,
      tabs: view.tabs.map((tab) => tab.id),
      active: view.activeTab.id,
    }).toEqual(expected);
  });

  it("resolves item tabs and icons with their fallbacks", () => {
    const view = readCardSettings(hub, { itemTabIds: { Gmail: "tab-9" }, itemIcons: { Obsidian: "rocket" }, cardIcon: "star" });
    expect(view.itemTabId("Gmail")).toBe("tab-9");
    expect(view.itemTabId("Drive")).toBe("main");
    expect(view.itemIcon(hub.items[6])).toBe("rocket");
    expect(view.itemIcon(hub.items[0])).toBe("mail");
    expect(view.itemIconOverride("Gmail")).toBeUndefined();
    expect(view.cardIcon).toBe("star");
    expect(readCardSettings(hub, {}).cardIcon).toBe("plug");
  });
});

describe("shown items", () => {
  it.each([
    ["manual", ["Gmail", "Drive", "Notion", "Slack", "Calendar", "Workflows", "Obsidian"]],
    ["name", ["Calendar", "Drive", "Gmail", "Notion", "Obsidian", "Slack", "Workflows"]],
    ["type", ["Calendar", "Slack", "Drive", "Workflows", "Gmail", "Notion", "Obsidian"]],
    ["size", ["Workflows", "Calendar", "Obsidian", "Notion", "Gmail", "Drive", "Slack"]],
  ])("Connector Hub sorted by %s", (sort, order) => {
    expect(labels(hub, { sort })).toEqual(order);
  });

  it("shows only the active tab's items, the rest defaulting to main", () => {
    const settings = {
      tabs: [
        { id: "main", label: "Main", tone: "rose" },
        { id: "tab-5", label: "Tab 2", tone: "rose" },
      ],
      activeTabId: "tab-5",
      itemTabIds: { Slack: "tab-5", Gmail: "tab-5" },
      sort: "name",
    };
    expect(labels(hub, settings)).toEqual(["Gmail", "Slack"]);
    expect(labels(hub, { ...settings, activeTabId: "main" })).toEqual(["Calendar", "Drive", "Notion", "Obsidian", "Workflows"]);
  });

  it("leaves the catalogue untouched when sorting", () => {
    labels(hub, { sort: "name" });
    expect(hub.items[0].label).toBe("Gmail");
  });
});

describe("tab operations", () => {
  const start = defaultGroupSettings().connectors;

  it("adds Tab {n} in the active tab's tone and activates it", () => {
    const coloured = apply(start, recolourActiveTab(hub, start, "mint"));
    const patch = addTab(hub, coloured, 1700000000000);
    expect(patch).toEqual({
      tabs: [
        { id: "main", label: "Main", tone: "mint" },
        { id: "tab-1700000000000", label: "Tab 2", tone: "mint" },
      ],
      activeTabId: "tab-1700000000000",
    });
    expect(labels(hub, apply(coloured, patch))).toEqual([]);
  });

  it("never hands out a tab id twice within one millisecond", () => {
    const once = apply(start, addTab(hub, start, 5));
    const twice = apply(once, addTab(hub, once, 5));
    expect(twice.tabs!.map((tab) => tab.id)).toEqual(["main", "tab-5", "tab-6"]);
  });

  it("Main, Tab 2, Tab 3: removing Tab 2 and adding gives a second Tab 3", () => {
    let settings = apply(start, addTab(hub, start, 2));
    settings = apply(settings, addTab(hub, settings, 3));
    settings = apply(settings, removeTab(hub, settings, "tab-2"));
    settings = apply(settings, addTab(hub, settings, 4));
    expect(settings.tabs!.map((tab) => tab.label)).toEqual(["Main", "Tab 3", "Tab 3"]);
  });

  it("removing the active tab holding every item moves them all to the first remaining tab", () => {
    let settings = apply(start, addTab(hub, start, 2));
    for (const item of hub.items) settings = apply(settings, moveItemToActiveTab(hub, settings, item.label));
    settings = apply(settings, removeTab(hub, settings, "tab-2"));
    expect(settings.activeTabId).toBe("main");
    expect(Object.values(settings.itemTabIds!)).toEqual(hub.items.map(() => "main"));
    expect(labels(hub, settings)).toHaveLength(7);
  });

  it("removing an inactive tab keeps the active tab and its tiles, writing every item's tab", () => {
    const stored: GroupSettings = {
      tabs: [
        { id: "main", label: "Main", tone: "rose" },
        { id: "tab-2", label: "Tab 2", tone: "rose" },
        { id: "tab-3", label: "Tab 3", tone: "rose" },
      ],
      activeTabId: "tab-3",
      itemTabIds: { Gmail: "tab-2", Drive: "tab-3" },
    };
    const patch = removeTab(hub, stored, "tab-2");
    expect(patch.activeTabId).toBe("tab-3");
    expect(patch.itemTabIds).toEqual({
      Gmail: "main",
      Drive: "tab-3",
      Notion: "main",
      Slack: "main",
      Calendar: "main",
      Workflows: "main",
      Obsidian: "main",
    });
    expect(labels(hub, apply(stored, patch))).toEqual(["Drive"]);
  });

  it.each([
    ["the only tab", "main"],
    ["a tab that does not exist", "tab-404"],
  ])("removing %s changes nothing", (_case, tabId) => {
    expect(removeTab(hub, start, tabId)).toEqual({});
  });

  it("renames the active tab, storing an empty label as Untitled and a long one unchanged", () => {
    expect(renameActiveTab(hub, start, "Inbox").tabs![0].label).toBe("Inbox");
    expect(renameActiveTab(hub, start, "").tabs![0].label).toBe("Untitled");
    expect(renameActiveTab(hub, start, "A Very Long Tab Label Indeed").tabs![0].label).toBe("A Very Long Tab Label Indeed");
  });

  it("moving an item completes the tab map with main", () => {
    const stored: GroupSettings = {
      tabs: [
        { id: "main", label: "Main", tone: "rose" },
        { id: "tab-2", label: "Tab 2", tone: "rose" },
      ],
      activeTabId: "tab-2",
    };
    expect(moveItemToActiveTab(hub, stored, "Slack").itemTabIds).toEqual({
      Gmail: "main",
      Drive: "main",
      Notion: "main",
      Slack: "tab-2",
      Calendar: "main",
      Workflows: "main",
      Obsidian: "main",
    });
  });

  it("does not change the settings it was given", () => {
    const before = structuredClone(start);
    removeTab(hub, apply(start, addTab(hub, start, 9)), "main");
    renameActiveTab(hub, start, "");
    moveItemToActiveTab(hub, start, "Gmail");
    expect(start).toEqual(before);
  });
});

describe("icon overrides and patching", () => {
  it("an override on Obsidian replaces its image; reset brings it back", () => {
    const settings = apply({}, setItemIcon(hub, {}, "Obsidian", "rocket"));
    expect(readCardSettings(hub, settings).itemIconOverride("Obsidian")).toBe("rocket");
    const reset = apply(settings, resetItemIcon(hub, settings, "Obsidian"));
    expect(readCardSettings(hub, reset).itemIconOverride("Obsidian")).toBeUndefined();
    expect(settings.itemIcons).toEqual({ Obsidian: "rocket" });
  });

  it("patches one card over its stored record, or over its defaults when it has none", () => {
    const map = { focus: { sort: "name" as const } };
    const patched = patchGroupSettings(map, "focus", { outline: "pulse" });
    expect(patched.focus).toEqual({ sort: "name", outline: "pulse" });
    expect(map.focus).toEqual({ sort: "name" });
    const fresh = patchGroupSettings({}, "tools", { sort: "size" });
    expect(fresh.tools).toEqual({ ...defaultGroupSettings().tools, sort: "size" });
  });
});
