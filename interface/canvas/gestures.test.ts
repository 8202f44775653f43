import { describe, expect, it } from "vitest";
import { formatUnits } from "../model/geometry";
import {
  RESIZE_HANDLES,
  beginResize,
  dragPosition,
  leftDeadZone,
  magnetSnap,
  resizeStep,
  type DragOptions,
  type ResizeDirection,
} from "./gestures";

const free: DragOptions = { mode: "free", magnetEnabled: true, others: [] };

function dragTo(pointerX: number, pointerY: number, options: DragOptions, card = { width: 304, height: 324 }) {
  return dragPosition(
    { press: { x: 0, y: 0 }, start: { x: 0, y: 0 }, board: { width: 1000, height: 800 }, card },
    { x: pointerX, y: pointerY },
    options,
  );
}

describe("dead zone", () => {
  it.each([
    [{ x: 3, y: 4 }, true],
    [{ x: 3, y: 3.9 }, false],
    [{ x: -5, y: 0 }, true],
    [{ x: 0, y: 0 }, false],
  ])("pointer at %o leaves it: %s", (pointer, left) => {
    expect(leftDeadZone({ x: 0, y: 0 }, pointer)).toBe(left);
  });
});

describe("dragPosition", () => {
  it.each([
    [57, 76],
    [56, 38],
    [19, 38],
    [18.9, 0],
  ])("grid mode settles x = %d px at %d px, halves going up", (pointerX, settled) => {
    const { position, horizontal } = dragTo(pointerX, 0, { ...free, mode: "grid" });
    expect((position.x / 100) * 1000).toBeCloseTo(settled);
    expect(horizontal).toBe(false);
  });

  it("grid mode holds the card at the largest offset when the nearest step lies past it", () => {
    const { position } = dragTo(5000, 0, { ...free, mode: "grid" }, { width: 297, height: 324 });
    expect((position.x / 100) * 1000).toBeCloseTo(703);
  });

  it.each([
    ["left and top", -200, -200, 0, 0],
    ["right and bottom", 2000, 2000, 696, 476],
  ])("stops at the board's %s edges", (_, px, py, x, y) => {
    const { position } = dragTo(px, py, { ...free, magnetEnabled: false });
    expect((position.x / 100) * 1000).toBeCloseTo(x);
    expect((position.y / 100) * 800).toBeCloseTo(y);
  });

  it("cannot move a card at least as wide as the board across", () => {
    const { position } = dragTo(300, 0, free, { width: 1200, height: 200 });
    expect(position.x).toBe(0);
  });

  it("follows the pointer from the start corner, as percentages of the board", () => {
    const { position } = dragPosition(
      { press: { x: 500, y: 500 }, start: { x: 10, y: 25 }, board: { width: 1000, height: 800 }, card: { width: 76, height: 180 } },
      { x: 533, y: 480 },
      { ...free, magnetEnabled: false },
    );
    expect(position.x).toBeCloseTo(13.3);
    expect(position.y).toBeCloseTo(22.5);
  });

  it("pulls the card 12 px beside a neighbour and raises the horizontal flag", () => {
    const other = { left: 300, top: 0, width: 380, height: 324 };
    const { position, horizontal, vertical } = dragTo(690, 400, { ...free, others: [other] });
    expect((position.x / 100) * 1000).toBeCloseTo(692);
    expect((position.y / 100) * 800).toBeCloseTo(400);
    expect([horizontal, vertical]).toEqual([true, false]);
  });

  it.each([
    ["the magnet is off", { ...free, magnetEnabled: false }],
    ["the mode is grid", { ...free, mode: "grid" as const }],
  ])("leaves the flags clear when %s", (_, options) => {
    const other = { left: 300, top: 0, width: 380, height: 324 };
    const result = dragTo(690, 0, { ...options, others: [other] });
    expect([result.horizontal, result.vertical]).toEqual([false, false]);
  });
});

describe("magnetSnap", () => {
  const card = { width: 304, height: 324 };
  const max = { x: 696, y: 476 };

  it.each([
    ["takes the nearest candidate within reach", 290, [{ left: 300, top: 600, width: 380, height: 100 }], 300],
    ["ignores a near candidate past the board's edge", 696, [{ left: 600, top: 600, width: 89, height: 50 }], 696],
    [
      "lets the earlier card win a tie",
      110,
      [
        { left: 100, top: 600, width: 50, height: 50 },
        { left: 424 - 304, top: 600, width: 304, height: 50 },
      ],
      100,
    ],
    ["lets the earlier candidate of one card win a tie", 110, [{ left: 100, top: 600, width: 324, height: 50 }], 100],
    ["keeps the value when nothing lies within 18 px", 150, [{ left: 100, top: 600, width: 200, height: 50 }], 150],
    ["takes a candidate exactly 18 px away", 118, [{ left: 100, top: 600, width: 50, height: 50 }], 100],
  ])("%s", (_, x, others, expected) => {
    expect(magnetSnap(x, 0, card, max, others).x).toBe(expected);
  });

  it("settles each axis independently", () => {
    const other = { left: 0, top: 100, width: 200, height: 200 };
    const result = magnetSnap(400, 110, card, max, [other]);
    expect(result).toEqual({ x: 400, y: 100, horizontal: false, vertical: true });
  });
});

interface ResizeCase {
  direction: ResizeDirection;
  delta: [number, number];
  ctrl?: boolean;
  scale?: number;
  start?: { x: number; y: number; width: number; height: number };
  board?: { width: number; height: number };
  size: [number, number];
  /** Expected nominal corner in board pixels. */
  corner: [number, number];
}

function runResize(c: ResizeCase) {
  const scale = c.scale ?? 1;
  const start = c.start ?? { x: 20, y: 25, width: 4, height: 3 };
  const board = c.board ?? { width: 1000, height: 800 };
  const handle = RESIZE_HANDLES.find((candidate) => candidate.direction === c.direction)!;
  const record = beginResize(
    handle,
    { x: 100, y: 100 },
    { x: start.x, y: start.y },
    { width: start.width, height: start.height },
    { width: start.width * 76 * scale, height: (108 + start.height * 72) * scale },
    { width: board.width * scale, height: board.height * scale },
  );
  const result = resizeStep(record, { x: 100 + c.delta[0] * scale, y: 100 + c.delta[1] * scale }, c.ctrl ?? false);
  return { result, board };
}

describe("resizeStep", () => {
  it.each<[string, ResizeCase]>([
    ["east by 100 px from 4 units gives 5.5", { direction: "east", delta: [100, 0], size: [5.5, 3], corner: [200, 200] }],
    ["the same at half zoom", { direction: "east", delta: [100, 0], scale: 0.5, size: [5.5, 3], corner: [200, 200] }],
    ["west keeps the right edge", { direction: "west", delta: [-76, 0], size: [5, 3], corner: [124, 200] }],
    ["north keeps the bottom edge", { direction: "north", delta: [0, -72], size: [4, 4], corner: [200, 128] }],
    ["north-west keeps the bottom-right corner", { direction: "north-west", delta: [38, 36], size: [3.5, 2.5], corner: [238, 236] }],
    ["south ignores sideways movement", { direction: "south", delta: [300, 72], size: [4, 4], corner: [200, 200] }],
    ["Ctrl on east grows the height downward", { direction: "east", delta: [76, 0], ctrl: true, size: [5, 4], corner: [200, 200] }],
    [
      "Ctrl on north moves the width with the height",
      { direction: "north", delta: [0, -72], ctrl: true, size: [5, 4], corner: [200, 128] },
    ],
    [
      "Ctrl on a corner lets the larger change lead",
      { direction: "south-east", delta: [76, 144], ctrl: true, board: { width: 2000, height: 2000 }, size: [6, 5], corner: [400, 500] },
    ],
    [
      "Ctrl on a corner lets the width lead on equal changes",
      { direction: "south-east", delta: [300, 300], ctrl: true, board: { width: 2000, height: 2000 }, size: [8, 7.5], corner: [400, 500] },
    ],
    ["shrinking stops at 1 × 1", { direction: "south-east", delta: [-1000, -1000], size: [1, 1], corner: [200, 200] }],
    [
      "shrinking west stops at one unit with the right edge kept",
      { direction: "west", delta: [1000, 0], size: [1, 3], corner: [428, 200] },
    ],
    ["growing stops at the board's room in half units", { direction: "east", delta: [5000, 0], size: [10.5, 3], corner: [200, 200] }],
    ["growing north stops at the board's top", { direction: "north", delta: [0, -5000], size: [4, 5.5], corner: [200, 20] }],
    [
      "a board narrower than one unit still gives one unit",
      {
        direction: "east",
        delta: [10, 0],
        start: { x: 0, y: 0, width: 4, height: 3 },
        board: { width: 50, height: 800 },
        size: [1, 3],
        corner: [0, 0],
      },
    ],
    [
      "the board is the only bound, past 12 units",
      {
        direction: "east",
        delta: [760, 0],
        start: { x: 0, y: 0, width: 4, height: 3 },
        board: { width: 2000, height: 800 },
        size: [14, 3],
        corner: [0, 0],
      },
    ],
  ])("%s", (_, c) => {
    const { result, board } = runResize(c);
    expect([result.size.width, result.size.height]).toEqual(c.size);
    expect((result.position.x / 100) * board.width).toBeCloseTo(c.corner[0]);
    expect((result.position.y / 100) * board.height).toBeCloseTo(c.corner[1]);
  });

  it("reads 5.5 × 3 after growing east by 100 px", () => {
    const { result } = runResize({ direction: "east", delta: [100, 0], size: [5.5, 3], corner: [200, 200] });
    expect(`${formatUnits(result.size.width)} × ${formatUnits(result.size.height)}`).toBe("5.5 × 3");
  });
});
