import { describe, expect, it } from "vitest";
import {
  CUSTOM_ITEMS_PER_CARD,
  TILE_MESSAGES,
  addCustomItem,
  linkAddress,
  readCustomItems,
  removeCustomItem,
  renameCustomItem,
  setCustomItemIcon,
  setCustomItemTone,
  type CustomItemsMap,
} from "./customItems";
import { normaliseWorkspace } from "./workspace";

const LINK = { kind: "link", url: "https://example.com/" };
const FOLDER_ID = "folder-0123456789abcdef0123456789abcdef";

function tile(fields: Record<string, unknown> = {}): Record<string, unknown> {
  return { id: "item-1", label: "Docs", icon: "globe", tone: "blue", target: LINK, ...fields };
}

/** The labels read back for the `focus` card from a stored list. */
function focusLabels(list: unknown): string[] {
  return (readCustomItems({ focus: list }).focus ?? []).map((item) => item.label);
}

describe("reading stored tiles", () => {
  it.each<[string, unknown, Record<string, string[]>]>([
    ["not an object", ["focus"], {}],
    ["null", null, {}],
    ["a card's list that is no list", { focus: { 0: tile() } }, {}],
    ["an unknown card", { nowhere: [tile()] }, {}],
    ["a good tile", { focus: [tile()] }, { focus: ["Docs"] }],
    ["an empty list leaves the card out", { focus: [] }, {}],
    ["two cards", { tools: [tile({ label: "B" })], focus: [tile({ label: "A" })] }, { focus: ["A"], tools: ["B"] }],
  ])("%s", (_case, stored, labels) => {
    const read = readCustomItems(stored);
    expect(Object.fromEntries(Object.entries(read).map(([id, items]) => [id, items.map((item) => item.label)]))).toEqual(labels);
  });

  it.each<[string, unknown[], string[]]>([
    ["entry that is no object", [7, "x", null, tile()], ["Docs"]],
    ["id not of the item-{ms} form", [tile({ id: "1" }), tile({ id: "item-x" }), tile({ id: 5 })], []],
    ["repeated id", [tile({ label: "A" }), tile({ label: "B" })], ["A"]],
    ["label missing or not text", [tile({ label: undefined }), tile({ id: "item-2", label: 3 })], []],
    ["empty or blank label", [tile({ label: "" }), tile({ id: "item-2", label: "   " })], []],
    ["label trimmed", [tile({ label: "  Docs  " })], ["Docs"]],
    [
      "label of 28 code units kept, 29 dropped",
      [tile({ label: "x".repeat(28) }), tile({ id: "item-2", label: "y".repeat(29) })],
      ["x".repeat(28)],
    ],
    ["label repeated ignoring case", [tile({ label: "Docs" }), tile({ id: "item-2", label: "DOCS" })], ["Docs"]],
    ["label of a catalogue item of the card", [tile({ label: "calendar" })], []],
    [
      "link of another scheme",
      [
        tile({ target: { kind: "link", url: "javascript:alert(1)" } }),
        tile({ id: "item-2", target: { kind: "link", url: "file:///etc" } }),
      ],
      [],
    ],
    ["link that is no address", [tile({ target: { kind: "link", url: "not a url" } })], []],
    ["unknown target kind", [tile({ target: { kind: "shell", command: "rm" } })], []],
    [
      "application id that is no desktop entry id",
      [tile({ target: { kind: "app", appId: "../../bin/sh" } }), tile({ id: "item-2", target: { kind: "app", appId: "firefox" } })],
      [],
    ],
    ["application id of a desktop entry", [tile({ target: { kind: "app", appId: "org.gnome.Calculator.desktop" } })], ["Docs"]],
    ["folder id that is a path", [tile({ target: { kind: "folder", folderId: "/home/user" } })], []],
    ["folder id the host gave", [tile({ target: { kind: "folder", folderId: FOLDER_ID } })], ["Docs"]],
  ])("drops or keeps: %s", (_case, list, labels) => {
    expect(focusLabels(list)).toEqual(labels);
  });

  it("keeps at most 64 tiles per card, the first ones", () => {
    const list = Array.from({ length: 70 }, (_, index) => tile({ id: `item-${index}`, label: `T${index}` }));
    const labels = focusLabels(list);
    expect(labels).toHaveLength(CUSTOM_ITEMS_PER_CARD);
    expect(labels.at(-1)).toBe("T63");
  });

  it("gives an unknown icon or tone the kind's own and keeps the tile", () => {
    const [link, folder] = readCustomItems({
      focus: [
        tile({ icon: "nope", tone: "plaid" }),
        tile({ id: "item-2", label: "F", icon: 4, tone: null, target: { kind: "folder", folderId: FOLDER_ID } }),
      ],
    }).focus;
    expect([link.icon, link.tone, folder.icon, folder.tone]).toEqual(["globe", "blue", "folder", "gold"]);
  });

  it("normalises a link and keeps only the target's own fields", () => {
    const [item] = readCustomItems({ focus: [tile({ extra: 1, target: { kind: "link", url: "HTTPS://Example.COM", path: "/x" } })] }).focus;
    expect(item).toEqual({
      id: "item-1",
      label: "Docs",
      icon: "globe",
      tone: "blue",
      target: { kind: "link", url: "https://example.com/" },
    });
  });

  it("never lets a __proto__ key reach an object's prototype", () => {
    const read = readCustomItems(
      JSON.parse(`{"__proto__":[{"id":"item-1","label":"X","target":{"kind":"link","url":"https://a.example/"}}],"focus":[]}`),
    );
    expect(Object.getPrototypeOf(read)).toBe(Object.prototype);
    expect(Object.keys(read)).toEqual([]);
    expect(({} as Record<string, unknown>).label).toBeUndefined();
  });

  it("is read from the workspace record, whose version stays 1; a record without the key has no tiles", () => {
    const context = { nowMs: 0, windowSize: { width: 1440, height: 900 } };
    expect(normaliseWorkspace({ version: 1 }, context).customItems).toEqual({});
    expect(normaliseWorkspace({ version: 1, customItems: "x" }, context).customItems).toEqual({});
    expect(normaliseWorkspace({ version: 1, customItems: { focus: [tile()] } }, context).customItems.focus).toHaveLength(1);
  });
});

describe("changing tiles", () => {
  const start: CustomItemsMap = readCustomItems({ focus: [tile()] });

  it("adds a tile with the kind's icon and tone and a fresh id at the card's end", () => {
    const change = addCustomItem(start, "focus", " Files ", { kind: "folder", folderId: FOLDER_ID }, 1);
    expect(change).toMatchObject({ ok: true, item: { id: "item-2", label: "Files", icon: "folder", tone: "gold" } });
    if (change.ok) expect(change.map.focus.map((item) => item.label)).toEqual(["Docs", "Files"]);
    expect(start.focus).toHaveLength(1);
  });

  it.each<[string, string, string, string]>([
    ["an empty name", "focus", "  ", TILE_MESSAGES.label],
    ["a name of 29 code units", "focus", "z".repeat(29), TILE_MESSAGES.label],
    ["a name the card holds, ignoring case", "focus", "docs", TILE_MESSAGES.taken],
    ["the name of a catalogue item of the card", "focus", "IDEAS", TILE_MESSAGES.taken],
    ["an unknown card", "nowhere", "New", TILE_MESSAGES.card],
  ])("refuses %s", (_case, groupId, label, message) => {
    expect(addCustomItem(start, groupId, label, LINK as never, 5)).toEqual({ ok: false, message });
  });

  it("allows a name another card holds", () => {
    expect(addCustomItem(start, "tools", "Docs", LINK as never, 5).ok).toBe(true);
  });

  it("refuses a 65th tile", () => {
    let map: CustomItemsMap = {};
    for (let index = 0; index < CUSTOM_ITEMS_PER_CARD; index += 1) {
      const change = addCustomItem(map, "tools", `T${index}`, LINK as never, 100);
      if (!change.ok) throw new Error(change.message);
      map = change.map;
    }
    expect(new Set(map.tools.map((item) => item.id)).size).toBe(CUSTOM_ITEMS_PER_CARD);
    expect(addCustomItem(map, "tools", "One More", LINK as never, 100)).toEqual({ ok: false, message: TILE_MESSAGES.full });
  });

  it("renames, keeping its own name in another case, refusing another tile's", () => {
    const added = addCustomItem(start, "focus", "Mail", LINK as never, 9);
    if (!added.ok) throw new Error(added.message);
    expect(renameCustomItem(added.map, "focus", "item-1", "DOCS")).toMatchObject({ ok: true, item: { label: "DOCS" } });
    expect(renameCustomItem(added.map, "focus", "item-1", "mail")).toEqual({ ok: false, message: TILE_MESSAGES.taken });
  });

  it("sets an icon and a tone only from the catalogue's names", () => {
    expect(setCustomItemIcon(start, "focus", "item-1", "star").focus[0].icon).toBe("star");
    expect(setCustomItemIcon(start, "focus", "item-1", "nope")).toBe(start);
    expect(setCustomItemTone(start, "focus", "item-1", "rose").focus[0].tone).toBe("rose");
    expect(setCustomItemTone(start, "focus", "item-1", "plaid" as never)).toBe(start);
  });

  it("removes a tile, and the card's entry with its last one", () => {
    expect(removeCustomItem(start, "focus", "item-1")).toEqual({});
    expect(removeCustomItem(start, "focus", "item-9")).toBe(start);
  });
});

describe("link addresses", () => {
  it.each<[string, string | null]>([
    ["https://example.com", "https://example.com/"],
    ["  http://example.com/a?b=c  ", "http://example.com/a?b=c"],
    ["ftp://example.com", null],
    ["mailto:a@example.com", null],
    ["example.com", null],
    ["https://", null],
  ])("%j → %j", (text, address) => {
    expect(linkAddress(text)).toBe(address);
  });
});
