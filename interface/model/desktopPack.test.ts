import { describe, expect, it } from "vitest";
import { DEFAULT_POSITIONS, DEFAULT_SIZES, GROUPS } from "./catalogue";
import { buildDesktopPack, desktopPackFileName, normalisePositions, normaliseSizes, PACK_ERRORS, readDesktopPack } from "./desktopPack";
import { normaliseWorkspace } from "./workspace";

const windowSize = { width: 1440, height: 900 };
const NOW = 1_765_717_509_123;
const catalogueIds = GROUPS.map((group) => group.id);

function pack(overrides: Record<string, unknown> = {}, desktop: Record<string, unknown> = {}): unknown {
  return {
    kind: "nestglow-desktop-pack",
    version: 1,
    exportedAt: "2025-12-14T13:05:09.123Z",
    desktop: { id: "desktop-1", label: "Shared Desk", subtitle: "From A Friend", groupIds: ["focus", "creative"], ...desktop },
    ...overrides,
  };
}

describe("building a desktop pack", () => {
  const workspace = normaliseWorkspace(null, { nowMs: 0, windowSize });

  it("writes the keys in their order and lays the live layout over Desktop 1's own maps", () => {
    const moved = { ...workspace, positions: { ...workspace.positions, focus: { x: 12.5, y: 40 } } };
    const built = buildDesktopPack(moved, NOW);
    expect(Object.keys(built)).toEqual(["kind", "version", "exportedAt", "desktop", "mood", "mode", "groupSettings", "customItems"]);
    expect(Object.keys(built.desktop)).toEqual(["id", "label", "subtitle", "groupIds", "positions", "sizes"]);
    expect([built.kind, built.version, built.exportedAt]).toEqual(["nestglow-desktop-pack", 1, "2025-12-14T13:05:09.123Z"]);
    expect(Object.keys(built.desktop.positions).sort()).toEqual([...catalogueIds].sort());
    expect(Object.keys(built.desktop.sizes).sort()).toEqual([...catalogueIds].sort());
    expect(built.desktop.positions.focus).toEqual({ x: 12.5, y: 40 });
    expect([built.desktop.label, built.mood, built.mode]).toEqual([
      "Desktop 1",
      { id: "calm", label: "Calm Office", title: "A Quieter Place To Begin." },
      "free",
    ]);
    expect(built.groupSettings).toBe(moved.groupSettings);
  });

  it("holds all twelve cards even when the stored layout names only some of them", () => {
    const sparse = normaliseWorkspace(
      { version: 1, positions: { focus: { x: 2, y: 4 } }, sizes: { focus: { width: 5, height: 2 } } },
      { nowMs: 0, windowSize },
    );
    const built = buildDesktopPack(sparse, NOW);
    expect(Object.keys(built.desktop.positions)).toEqual(catalogueIds);
    expect([built.desktop.positions.focus, built.desktop.sizes.focus]).toEqual([
      { x: 2, y: 4 },
      { width: 5, height: 2 },
    ]);
    expect(built.desktop.positions.connectors).toEqual({ x: 39, y: 3 });
    expect(built.desktop.positions.explore).toEqual(DEFAULT_POSITIONS.explore);
  });

  it("leaves the mood out when the current mood id names no mood", () => {
    expect("mood" in buildDesktopPack({ ...workspace, moodId: "gone" }, NOW)).toBe(false);
  });

  it.each([
    ["Desktop 1", "desktop-1-desktop-pack.nestglow.json"],
    ["My Desk!", "my-desk--desktop-pack.nestglow.json"],
  ])("names the file of %j %j", (label, fileName) => {
    expect(desktopPackFileName(label)).toBe(fileName);
  });
});

describe("normalising a pack's places and sizes", () => {
  it.each<[string, unknown, string, unknown]>([
    ["x 140 is held at 100", { focus: { x: 140, y: -5 } }, "focus", { x: 100, y: 0 }],
    ["a place given as text takes the default", { focus: { x: "10", y: 10 } }, "focus", DEFAULT_POSITIONS.focus],
    ["a missing entry takes the default", {}, "explore", DEFAULT_POSITIONS.explore],
    ["a map that is a list gives defaults", [{ x: 1, y: 1 }], "focus", DEFAULT_POSITIONS.focus],
  ])("%s", (_case, map, groupId, expected) => {
    const positions = normalisePositions(map);
    expect(Object.keys(positions)).toEqual(catalogueIds);
    expect(positions[groupId]).toEqual(expected);
  });

  it.each<[string, unknown, string, unknown]>([
    ["width 20 is held at 12", { focus: { width: 20, height: 3 } }, "focus", { width: 12, height: 3 }],
    ["height 0.2 is held at 1", { focus: { width: 4, height: 0.2 } }, "focus", { width: 4, height: 1 }],
    ["3.25 rounds up to 3.5", { focus: { width: 3.25, height: 2.74 } }, "focus", { width: 3.5, height: 2.5 }],
    ["height 30 is held at 9", { tools: { width: 1, height: 30 } }, "tools", { width: 1, height: 9 }],
    ["a size given as text takes the default", { focus: { width: "5", height: 3 } }, "focus", DEFAULT_SIZES.focus],
    ["an entry that is not an object takes the default", { focus: 4 }, "focus", DEFAULT_SIZES.focus],
  ])("%s", (_case, map, groupId, expected) => {
    const sizes = normaliseSizes(map);
    expect(Object.keys(sizes)).toEqual(catalogueIds);
    expect(sizes[groupId]).toEqual(expected);
  });
});

describe("reading a pack file", () => {
  it.each<[string, unknown, string]>([
    ["not an object", "a text", PACK_ERRORS.invalid],
    ["another kind", pack({ kind: "nestglow-backup" }), PACK_ERRORS.invalid],
    ["version 2", pack({ version: 2 }), PACK_ERRORS.invalid],
    ["version as text", pack({ version: "1" }), PACK_ERRORS.invalid],
    ["no desktop", pack({ desktop: undefined }), PACK_ERRORS.invalid],
    ["group ids that are not a list", pack({}, { groupIds: "focus" }), PACK_ERRORS.invalid],
    ["only unknown cards", pack({}, { groupIds: ["gone", 7, null] }), PACK_ERRORS.noCards],
  ])("refuses a pack with %s", (_case, value, message) => {
    expect(readDesktopPack(value, NOW)).toEqual({ ok: false, message });
  });

  function accepted(value: unknown) {
    const reading = readDesktopPack(value, NOW);
    if (!reading.ok) throw new Error(reading.message);
    return reading.pack;
  }

  it("keeps the catalogue cards in the pack's order under a new id, with the layout normalised", () => {
    const read = accepted(pack({}, { groupIds: ["focus", "not-a-card", "creative", "focus"], positions: { focus: { x: 140, y: 3 } } }));
    expect(read.desktop).toMatchObject({
      id: `desktop-pack-${NOW}`,
      label: "Shared Desk",
      subtitle: "From A Friend",
      groupIds: ["focus", "creative"],
    });
    expect(read.desktop.positions.focus).toEqual({ x: 100, y: 3 });
    expect(read.desktop.sizes.creative).toEqual(DEFAULT_SIZES.creative);
  });

  it.each<[string, Record<string, unknown>, string, string]>([
    ["missing texts", {}, "Shared Desktop", "Imported Desktop Pack"],
    ["empty texts", { label: "", subtitle: "" }, "Shared Desktop", "Imported Desktop Pack"],
    ["long texts", { label: "L".repeat(40), subtitle: "S".repeat(50) }, "L".repeat(28), "S".repeat(36)],
    ["a number as label", { label: 42, subtitle: { text: "no" } }, "42", "Imported Desktop Pack"],
  ])("names the desktop from %s", (_case, texts, label, subtitle) => {
    const read = accepted({ kind: "nestglow-desktop-pack", version: 1, desktop: { groupIds: ["tools"], ...texts } });
    expect([read.desktop.label, read.desktop.subtitle]).toEqual([label, subtitle]);
  });

  it.each<[string, unknown, unknown]>([
    ["grid", "grid", "grid"],
    ["location", "location", "location"],
    ["an unknown mode", "spiral", undefined],
  ])("takes the mode %s only when it is a placement mode", (_case, mode, expected) => {
    expect(accepted(pack({ mode })).mode).toEqual(expected);
  });

  it.each<[string, unknown, unknown]>([
    ["a whole mood", { id: "rain", label: "Rain", title: "Soft Rain." }, { id: "rain", label: "Rain", title: "Soft Rain." }],
    ["a mood without a title", { id: "rain", label: "Rain" }, undefined],
    ["a mood that is a text", "calm", undefined],
  ])("takes %s", (_case, mood, expected) => {
    expect(accepted(pack({ mood })).mood).toEqual(expected);
  });

  it("checks the card settings as a stored workspace does: only object entries, label maps rebuilt", () => {
    const hostile = JSON.parse(
      '{"focus":{"sort":"name","itemIcons":{"__proto__":{"polluted":true},"Ideas":"star"}},"creative":5,"tools":null,"social":["x"],"__proto__":{"sort":"size"}}',
    );
    const settings = accepted(pack({ groupSettings: hostile })).groupSettings!;
    expect(Object.keys(settings).sort()).toEqual(["__proto__", "focus"]);
    expect(Object.getPrototypeOf(settings)).toBe(Object.prototype);
    expect(Object.getPrototypeOf(settings.focus.itemIcons)).toBe(Object.prototype);
    expect(settings.focus.itemIcons!.Ideas).toBe("star");
    expect(({} as Record<string, unknown>).polluted).toBeUndefined();
  });

  it("ignores card settings that are not an object", () => {
    expect(accepted(pack({ groupSettings: ["focus"] })).groupSettings).toBeUndefined();
  });
});
