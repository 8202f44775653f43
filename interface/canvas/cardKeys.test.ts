import { describe, expect, it } from "vitest";
import { cardKeyStep, keyMove, keyResize, type CardKeyStep, type KeyedCard } from "./cardKeys";
import type { PlacementMode } from "../model/geometry";

const none = { shiftKey: false, ctrlKey: false, altKey: false, metaKey: false };
const board = { width: 1000, height: 800 };
type Step = Pick<CardKeyStep, "across" | "down">;
const right: Step = { across: 1, down: 0 };
const left: Step = { across: -1, down: 0 };
const down: Step = { across: 0, down: 1 };
const up: Step = { across: 0, down: -1 };

/** A card of `width` × `height` units drawn at `scale` with its corner at (x, y) percent. */
function card(x: number, y: number, width = 4, height = 3, scale = 1): KeyedCard {
  return { position: { x, y }, drawn: { width: width * 76 * scale, height: (108 + height * 72) * scale } };
}

describe("cardKeyStep", () => {
  it.each<[string, Partial<typeof none>, CardKeyStep | null]>([
    ["ArrowRight", {}, { kind: "move", across: 1, down: 0 }],
    ["ArrowLeft", {}, { kind: "move", across: -1, down: 0 }],
    ["ArrowUp", {}, { kind: "move", across: 0, down: -1 }],
    ["ArrowDown", {}, { kind: "move", across: 0, down: 1 }],
    ["ArrowRight", { shiftKey: true }, { kind: "resize", across: 1, down: 0 }],
    ["ArrowUp", { shiftKey: true }, { kind: "resize", across: 0, down: -1 }],
    ["ArrowRight", { ctrlKey: true }, null],
    ["ArrowDown", { altKey: true }, null],
    ["ArrowLeft", { metaKey: true, shiftKey: true }, null],
    ["Enter", {}, null],
    ["a", { shiftKey: true }, null],
    ["toString", {}, null],
  ])("%s with %o asks for %o", (key, modifiers, expected) => {
    expect(cardKeyStep(key, { ...none, ...modifiers })).toEqual(expected);
  });
});

describe("keyMove", () => {
  it.each<[string, KeyedCard, Step, PlacementMode, number, { x: number; y: number }]>([
    ["right by half a unit", card(10, 10), right, "free", 1, { x: 13.8, y: 10 }],
    ["left by half a unit", card(10, 10), left, "free", 1, { x: 6.2, y: 10 }],
    ["down by half a row", card(10, 10), down, "free", 1, { x: 10, y: 14.5 }],
    ["up by half a row", card(10, 10), up, "free", 1, { x: 10, y: 5.5 }],
    ["half a unit as drawn at a small scale", card(10, 10, 4, 3, 0.5), right, "free", 0.5, { x: 11.9, y: 10 }],
    ["no further left than the board's edge", card(2, 10), left, "free", 1, { x: 0, y: 10 }],
    ["no further up than the board's edge", card(10, 0), up, "free", 1, { x: 10, y: 0 }],
    ["no further right than the board's edge", card(68, 10), right, "free", 1, { x: 69.6, y: 10 }],
    ["no further down than the board's edge", card(10, 57), down, "free", 1, { x: 10, y: 59.5 }],
    ["not across a board narrower than the card", card(0, 0, 14), right, "free", 1, { x: 0, y: 0 }],
    ["one grid step right", card(7.6, 9), right, "grid", 1, { x: 11.4, y: 9 }],
    ["one grid step left", card(7.6, 9), left, "grid", 1, { x: 3.8, y: 9 }],
    ["one grid step down", card(7.6, 9), down, "grid", 1, { x: 7.6, y: 13.5 }],
    ["one grid step also at the smallest scale", card(7.6, 9, 4, 3, 0.44), right, "grid", 0.44, { x: 11.4, y: 9 }],
    ["onto the grid from off it", card(10, 10), right, "grid", 1, { x: 15.2, y: 9 }],
  ])("moves %s", (_case, keyed, step, mode, scale, expected) => {
    const position = keyMove(step, keyed, board, mode, scale);
    expect(position?.x).toBeCloseTo(expected.x, 6);
    expect(position?.y).toBeCloseTo(expected.y, 6);
  });

  it("moves nothing in Location mode", () => {
    expect(keyMove(right, card(10, 10), board, "location", 1)).toBeNull();
  });

  it.each([1, 0.9937, 0.55])("two steps right travel one unit as drawn at scale %d", (scale) => {
    const once = keyMove(right, card(10, 10, 4, 3, scale), board, "free", scale)!;
    const twice = keyMove(right, { ...card(10, 10, 4, 3, scale), position: once }, board, "free", scale)!;
    expect(((twice.x - 10) / 100) * board.width).toBeCloseTo(76 * scale, 6);
    expect(twice.y).toBe(10);
  });
});

describe("keyResize", () => {
  it.each<[string, KeyedCard, { width: number; height: number }, Step, { width: number; height: number }]>([
    ["wider by half a unit", card(10, 10), { width: 4, height: 3 }, right, { width: 4.5, height: 3 }],
    ["narrower by half a unit", card(10, 10), { width: 4, height: 3 }, left, { width: 3.5, height: 3 }],
    ["taller by half a row", card(10, 10), { width: 4, height: 3 }, down, { width: 4, height: 3.5 }],
    ["shorter by half a row", card(10, 10), { width: 4, height: 3 }, up, { width: 4, height: 2.5 }],
    ["no narrower than one unit", card(10, 10, 1, 1), { width: 1, height: 1 }, left, { width: 1, height: 1 }],
    ["no shorter than one row", card(10, 10, 1, 1), { width: 1, height: 1 }, up, { width: 1, height: 1 }],
    ["no wider than the board's right edge", card(69.6, 10), { width: 4, height: 3 }, right, { width: 4, height: 3 }],
    ["no taller than the board's bottom edge", card(10, 59.5), { width: 4, height: 3 }, down, { width: 4, height: 3 }],
    ["wider by half a unit at a small scale", card(10, 10, 4, 3, 0.5), { width: 4, height: 3 }, right, { width: 4.5, height: 3 }],
    ["from a half unit on", card(10, 10, 5.5, 2.5), { width: 5.5, height: 2.5 }, right, { width: 6, height: 2.5 }],
  ])("makes the card %s, its corner staying put", (_case, keyed, size, step, expected) => {
    const result = keyResize(step, keyed, size, board);
    expect(result.size).toEqual(expected);
    expect(result.position.x).toBeCloseTo(keyed.position.x, 6);
    expect(result.position.y).toBeCloseTo(keyed.position.y, 6);
  });
});
