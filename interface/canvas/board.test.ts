import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { boxOnBoard, drawnCards } from "./board";

const windowSize = { width: 1440, height: 900 };
const base = {
  ...normaliseWorkspace(null, { nowMs: 0, windowSize }),
  positions: { focus: { x: 10, y: 20 }, tools: { x: 50, y: 0 } },
  sizes: { focus: { width: 5.5, height: 3 }, tools: { width: 2, height: 1 } },
};

describe("drawnCards", () => {
  it.each<[string, Partial<typeof base>, number, { id: string; width: number; height: number }]>([
    ["screen-fit on a 900 px window draws at 785 / 790", {}, 900, { id: "focus", width: 418 * (785 / 790), height: 324 * (785 / 790) }],
    ["a short window draws at 0.55 × zoom", { layoutZoom: 1.2 }, 400, { id: "focus", width: 418 * 0.66, height: 324 * 0.66 }],
    [
      "scrollable draws at 1 whatever the zoom",
      { desktopScrollable: true, layoutZoom: 0.8 },
      400,
      { id: "focus", width: 418, height: 324 },
    ],
    [
      "a collapsed card is 72 px high before scaling",
      { desktopScrollable: true, collapsedGroups: { focus: true } },
      900,
      { id: "focus", width: 418, height: 72 },
    ],
  ])("%s", (_case, change, height, expected) => {
    const card = drawnCards({ ...base, ...change }, { width: 1440, height }).find((entry) => entry.id === expected.id)!;
    expect(card.width).toBeCloseTo(expected.width, 6);
    expect(card.height).toBeCloseTo(expected.height, 6);
    expect([card.x, card.y]).toEqual([10, 20]);
  });

  it("lists the shown cards only, in catalogue order", () => {
    const ids = drawnCards({ ...base, hiddenGroupIds: ["tools"] }, windowSize).map((card) => card.id);
    expect(ids).not.toContain("tools");
    expect(ids).toEqual(
      drawnCards(base, windowSize)
        .map((card) => card.id)
        .filter((id) => id !== "tools"),
    );
  });

  it("places a card on the board from its percentages", () => {
    expect(boxOnBoard({ id: "focus", x: 10, y: 20, width: 418, height: 324 }, { width: 1000, height: 700 })).toEqual({
      left: 100,
      top: 140,
      width: 418,
      height: 324,
    });
  });
});
