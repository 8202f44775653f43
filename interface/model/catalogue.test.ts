import { describe, expect, it } from "vitest";
import {
  BUILT_IN_DESKTOPS,
  BUILT_IN_MOODS,
  DEFAULT_CARD_ICONS,
  DEFAULT_POSITIONS,
  DEFAULT_SIZES,
  GROUPS,
  ICON_CHOICES,
  ICON_GLYPHS,
  OBSIDIAN_IMAGE_SRC,
  cardIconOf,
  groupById,
  iconGlyph,
  inDevelopmentText,
  isItemReady,
  itemDescription,
  sunoStepOf,
  toneColor,
} from "./catalogue";

const allItems = GROUPS.flatMap((group) => group.items.map((item) => ({ group, item })));

describe("catalogue tables", () => {
  it("holds twelve groups with 43 items, 16 of them ready", () => {
    expect(GROUPS.map((group) => group.id)).toEqual([
      "focus",
      "creative",
      "tools",
      "social",
      "suno",
      "suno-lyrics",
      "suno-style",
      "suno-exclude",
      "suno-controls",
      "nightcafe",
      "connectors",
      "explore",
    ]);
    expect(allItems).toHaveLength(43);
    expect(allItems.filter(({ group, item }) => isItemReady(item, group))).toHaveLength(16);
    expect(allItems.filter(({ group, item }) => !isItemReady(item, group))).toHaveLength(27);
  });

  it("gives every group its view class, default icon, place and size", () => {
    for (const group of GROUPS) {
      expect(group.className).toBe(`group-${group.id}`);
      expect(ICON_GLYPHS).toHaveProperty(DEFAULT_CARD_ICONS[group.id]);
      expect(DEFAULT_POSITIONS).toHaveProperty(group.id);
      expect(DEFAULT_SIZES).toHaveProperty(group.id);
    }
  });

  it("keeps labels unique within a group and every item icon drawable", () => {
    for (const group of GROUPS) {
      expect(new Set(group.items.map((item) => item.label)).size).toBe(group.items.length);
    }
    for (const { item } of allItems) expect(ICON_GLYPHS).toHaveProperty(item.icon);
  });

  it("offers 56 picker choices and knows 57 glyphs, link being the one not offered", () => {
    expect(ICON_CHOICES).toHaveLength(56);
    expect(Object.keys(ICON_GLYPHS)).toHaveLength(57);
    const offered = new Set(ICON_CHOICES.map((choice) => choice.name));
    expect(Object.keys(ICON_GLYPHS).filter((name) => !offered.has(name))).toEqual(["link"]);
    expect(ICON_CHOICES[0]).toEqual({ name: "stickyNote", label: "Notes" });
    expect(ICON_CHOICES[55]).toEqual({ name: "penTool", label: "Design" });
  });

  it("lists four desktops whose groups all have a place and a size", () => {
    expect(BUILT_IN_DESKTOPS.map((desktop) => desktop.id)).toEqual(["desktop-1", "desktop-2", "desktop-3", "suno-studio"]);
    for (const desktop of BUILT_IN_DESKTOPS) {
      expect(Object.keys(desktop.positions)).toEqual(desktop.groupIds);
      expect(Object.keys(desktop.sizes)).toEqual(desktop.groupIds);
    }
    expect(BUILT_IN_DESKTOPS[1].sizes.suno).toEqual({ width: 6.5, height: 3 });
    expect(BUILT_IN_MOODS.map((mood) => mood.id)).toEqual(["calm", "focus", "creative", "social", "night", "party"]);
  });

  it("gives only the Obsidian item an image", () => {
    const withImage = allItems.filter(({ item }) => item.imageSrc !== undefined);
    expect(withImage.map(({ group, item }) => [group.id, item.label])).toEqual([["connectors", "Obsidian"]]);
    expect(withImage[0].item.imageSrc).toBe(OBSIDIAN_IMAGE_SRC);
  });
});

describe("catalogue lookups", () => {
  it.each([
    ["stickyNote", "sticky-note"],
    ["settings", "settings-2"],
    ["link", "link-2"],
    ["noSuchIcon", "sparkles"],
    ["toString", "sparkles"],
    [undefined, "sparkles"],
  ])("iconGlyph(%s) is %s", (name, glyph) => {
    expect(iconGlyph(name)).toBe(glyph);
  });

  it("finds groups by id and nothing for ids outside the catalogue", () => {
    expect(groupById("suno-lyrics")?.title).toBe("Lyrics Lab");
    expect(groupById("old-group")).toBeUndefined();
    expect(groupById("")).toBeUndefined();
  });

  it.each([
    ["chosen icon wins", "focus", { cardIcon: "rocket" }, "rocket"],
    ["default icon without a choice", "connectors", {}, "plug"],
    ["default icon without settings", "suno-exclude", undefined, "list"],
    ["unknown chosen icon is kept (draws sparkles)", "focus", { cardIcon: "ghost" }, "ghost"],
    ["unknown group without choice", "old-group", undefined, "sparkles"],
  ])("cardIconOf: %s", (_case, groupId, settings, icon) => {
    expect(cardIconOf({ id: groupId }, settings)).toBe(icon);
  });

  it("shares descriptions by label and falls back to the open sentence", () => {
    const focusCalendar = groupById("focus")!.items.find((item) => item.label === "Calendar")!;
    const hubCalendar = groupById("connectors")!.items.find((item) => item.label === "Calendar")!;
    expect(itemDescription(hubCalendar)).toBe(itemDescription(focusCalendar));
    expect(itemDescription(hubCalendar)).toBe("Review your schedule and protect the time that matters.");
    expect(itemDescription({ label: "Gallery" })).toBe("Open Gallery from this Nestglow group.");
    expect(itemDescription({ label: "Obsidian" })).toContain("Obsidian’s official");
  });

  it("makes the Obsidian item ready but not the Calendar beside it", () => {
    const hub = groupById("connectors")!;
    expect(isItemReady({ label: "Obsidian" }, hub)).toBe(true);
    expect(isItemReady({ label: "Calendar" }, hub)).toBe(false);
    expect(isItemReady({ label: "Obsidian" }, { id: "focus" })).toBe(false);
    expect(isItemReady({ label: "Anything" }, { id: "suno-new" })).toBe(true);
    expect(isItemReady({ label: "Anything" }, { id: "sunoish" })).toBe(false);
  });

  it.each([
    ["Project Brief", "brief"],
    ["Open Workbench", "brief"],
    ["Draft Lyrics", "lyrics"],
    ["Instrumental", "lyrics"],
    ["Voice Notes", "style"],
    ["Readiness Check", "exclude"],
    ["Style Influence", "controls"],
    ["Review & Copy", "handoff"],
    ["Music Locker", "assets"],
    ["hasOwnProperty", "brief"],
  ])("sunoStepOf(%s) is %s", (label, step) => {
    expect(sunoStepOf(label)).toBe(step);
  });

  it("words the in-development sentence and colours only known tones", () => {
    expect(inDevelopmentText("Gmail")).toBe("Gmail Is In Development. It Will Be Available In A Future Nestglow Update.");
    expect(toneColor("mint")).toBe("#73d5c1");
    expect(toneColor("teal")).toBeUndefined();
  });
});
