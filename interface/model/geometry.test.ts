import { describe, expect, it } from "vitest";
import { BUILT_IN_DESKTOPS } from "./catalogue";
import {
  LOCATION_ANCHORS,
  cardBox,
  defaultPanelPositions,
  formatUnits,
  gridSnapPositions,
  itemColumns,
  layoutScale,
  placeAtPosition,
  positionOf,
  shownGroups,
  sizeOf,
  snapTo,
} from "./geometry";

const board = { width: 1000, height: 600 };

describe("cardBox", () => {
  it.each([
    ["5.5 × 3 expanded", { width: 5.5, height: 3 }, false, 418, 324],
    ["5.5 × 3 collapsed", { width: 5.5, height: 3 }, true, 418, 72],
    ["4 × 9 collapsed", { width: 4, height: 9 }, true, 304, 72],
    ["1 × 1 expanded", { width: 1, height: 1 }, false, 76, 180],
  ])("%s", (_case, size, collapsed, width, height) => {
    expect(cardBox({ x: 10, y: 50 }, size, collapsed, board)).toEqual({ left: 100, top: 300, width, height });
  });

  it.each([
    [1, 1],
    [1.5, 1],
    [5.5, 5],
    [0.5, 1],
  ])("a card %s units wide has %s item columns", (width, columns) => {
    expect(itemColumns(width)).toBe(columns);
  });
});

describe("layoutScale", () => {
  it.each([
    [false, 400, 1, 0.55],
    [false, 400, 1.2, 0.66],
    [false, 600, 1, 485 / 790],
    [false, 900, 1, 785 / 790],
    [false, 905, 1, 1],
    [false, 1400, 0.8, 0.8],
    [true, 400, 1.2, 1],
  ])("scrollable %s, window %s px, zoom %s → %s", (scrollable, height, zoom, scale) => {
    expect(layoutScale(scrollable, height, zoom)).toBeCloseTo(scale, 10);
  });
});

describe("shownGroups", () => {
  const desktops = [
    { id: "a", groupIds: ["connectors", "old-group", "focus", "tools"] },
    { id: "b", groupIds: ["suno"] },
  ];
  it.each([
    ["catalogue order, unknown ids skipped", "a", [], ["focus", "tools", "connectors"]],
    ["hidden groups drawn on no desktop", "a", ["tools"], ["focus", "connectors"]],
    ["named desktop", "b", [], ["suno"]],
    ["unknown desktop id shows the first desktop", "gone", [], ["focus", "tools", "connectors"]],
  ])("%s", (_case, desktopId, hidden, ids) => {
    expect(shownGroups(desktops, desktopId, hidden).map((group) => group.id)).toEqual(ids);
  });

  it("draws nothing for an empty desktop list", () => {
    expect(shownGroups([], "desktop-1", [])).toEqual([]);
  });

  it("draws the built-in first desktop's cards in catalogue order", () => {
    expect(shownGroups(BUILT_IN_DESKTOPS, "desktop-1", []).map((group) => group.id)).toEqual([
      "focus",
      "creative",
      "tools",
      "social",
      "connectors",
    ]);
  });
});

describe("snapTo", () => {
  it.each([
    [100, 38, 1000, 114],
    [57, 38, 1000, 76],
    [56.9, 38, 1000, 38],
    [18, 36, 1000, 36],
    [17.9, 36, 1000, 0],
    [-30, 38, 1000, 0],
    [990, 38, 700, 700],
  ])("snapTo(%s, %s, %s) = %s", (value, step, max, snapped) => {
    expect(snapTo(value, step, max)).toBe(snapped);
  });
});

describe("gridSnapPositions", () => {
  it.each([
    ["x 10 % on 1000 px settles at 114 px", { x: 10, y: 0, width: 418, height: 324 }, { x: 11.4, y: 0 }],
    ["right edge held at W − cw", { x: 80, y: 0, width: 418, height: 324 }, { x: 58.2, y: 0 }],
    ["bottom edge held at H − ch", { x: 0, y: 90, width: 304, height: 324 }, { x: 0, y: 46 }],
    ["wider than the board goes to 0", { x: 30, y: 10, width: 1200, height: 324 }, { x: 0, y: 12 }],
  ])("%s", (_case, card, position) => {
    const settled = gridSnapPositions([{ id: "focus", ...card }], board);
    expect(settled.focus.x).toBeCloseTo(position.x, 10);
    expect(settled.focus.y).toBeCloseTo(position.y, 10);
  });

  it("keeps the stored percentages of a board that has no size yet", () => {
    expect(gridSnapPositions([{ id: "focus", x: 12, y: 7, width: 76, height: 72 }], { width: 0, height: 0 })).toEqual({
      focus: { x: 12, y: 7 },
    });
  });
});

describe("location placement", () => {
  it("lists nine anchors in picker order", () => {
    expect(LOCATION_ANCHORS.map((anchor) => anchor.id)).toEqual([
      "top-left",
      "top-center",
      "top-right",
      "left-center",
      "center",
      "right-center",
      "bottom-left",
      "bottom-center",
      "bottom-right",
    ]);
    expect(LOCATION_ANCHORS[0].label).toBe("Upper Left");
    expect(LOCATION_ANCHORS[8].label).toBe("Lower Right");
  });

  const card = { width: 400, height: 300 };
  it.each([
    ["top-left", 0, 0],
    ["top-center", 30, 0],
    ["top-right", 60, 0],
    ["left-center", 0, 25],
    ["center", 30, 25],
    ["right-center", 60, 25],
    ["bottom-left", 0, 50],
    ["bottom-center", 30, 50],
    ["bottom-right", 60, 50],
  ])("%s puts the corner at (%s %, %s %)", (id, x, y) => {
    const anchor = LOCATION_ANCHORS.find((candidate) => candidate.id === id)!;
    expect(placeAtPosition(anchor, card, board)).toEqual({ x, y });
  });

  it("puts a card larger than the board at its top-left corner", () => {
    expect(placeAtPosition(LOCATION_ANCHORS[8], { width: 1200, height: 700 }, board)).toEqual({ x: 0, y: 0 });
  });
});

describe("defaultPanelPositions", () => {
  it.each([
    [undefined, { obsidian: [1050, 92], companion: [24, 450], library: [996, 92], studio: [1050, 92], suno: [854, 92], tiles: [1040, 92] }],
    [
      { width: 400, height: 300 },
      { obsidian: [16, 92], companion: [24, 24], library: [16, 92], studio: [16, 92], suno: [16, 92], tiles: [16, 92] },
    ],
  ])("window %o", (windowSize, corners) => {
    const expected = Object.fromEntries(Object.entries(corners).map(([id, [x, y]]) => [id, { x, y }]));
    expect(defaultPanelPositions(windowSize)).toEqual(expected);
  });
});

describe("live position and size of a card", () => {
  it.each([
    ["stored entry", { focus: { x: 5, y: 6 } }, { x: 5, y: 6 }],
    ["missing entry → default place", {}, { x: 1, y: 3 }],
    ["malformed entry → default place", { focus: { x: "5" } }, { x: 1, y: 3 }],
    ["null entry → default place", { focus: null }, { x: 1, y: 3 }],
  ])("position: %s", (_case, positions, position) => {
    expect(positionOf(positions, "focus")).toEqual(position);
  });

  it("falls back to the default size", () => {
    expect(sizeOf({}, "suno-controls")).toEqual({ width: 6, height: 3 });
    expect(sizeOf({ focus: { width: 2, height: 1.5 } }, "focus")).toEqual({ width: 2, height: 1.5 });
  });
});

describe("formatUnits", () => {
  it.each([
    [3, "3"],
    [5.5, "5.5"],
    [5.25, "5.25"],
    [12, "12"],
    [1.125, "1.13"],
  ])("%s reads %s", (units, text) => {
    expect(formatUnits(units)).toBe(text);
  });
});
