// Arithmetic of card dragging, magnet snapping and resizing. Drags work in drawn (viewport)
// pixels measured from the board's top-left corner; resizes work in nominal card pixels,
// undoing the board's drawn scale first. Positions come out as percentages of the board.

import type { Position, Size } from "../model/catalogue";
import { clamp } from "../model/numbers";
import {
  frameHeight,
  halfStepX,
  halfStepY,
  magnetGap,
  magnetReach,
  snapTo,
  unitHeight,
  unitWidth,
  type BoardSize,
  type Box,
  type PlacementMode,
} from "../model/geometry";

/** Distance the pointer must travel from the press before a drag or resize begins. */
export const dragThreshold = 5;

/** Smallest card height while resizing: the frame plus one row. */
const minimumHeight = frameHeight + unitHeight;

export interface Point {
  x: number;
  y: number;
}

export function leftDeadZone(press: Point, pointer: Point): boolean {
  return Math.hypot(pointer.x - press.x, pointer.y - press.y) >= dragThreshold;
}

/** Rounds to the nearest half, halves going up. */
function toHalf(value: number): number {
  return Math.floor(value * 2 + 0.5) / 2;
}

export interface DragRecord {
  press: Point;
  /** The card's corner at the press, in percent of the board. */
  start: Position;
  /** Drawn sizes at the press. */
  board: BoardSize;
  card: BoardSize;
}

export interface MagnetResult {
  x: number;
  y: number;
  horizontal: boolean;
  vertical: boolean;
}

function nearest(value: number, candidates: readonly number[], max: number): number | undefined {
  let best: number | undefined;
  let bestDistance = Infinity;
  for (const candidate of candidates) {
    if (candidate < 0 || candidate > max) continue;
    const distance = Math.abs(candidate - value);
    if (distance < bestDistance && distance <= magnetReach) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

/**
 * Pulls the dragged card's corner (x, y) onto alignments with the other drawn cards: beside
 * them with a gap, or edge to edge. Each axis settles on its own; the earliest of equally
 * near candidates wins.
 */
export function magnetSnap(x: number, y: number, card: BoardSize, max: Point, others: readonly Box[]): MagnetResult {
  const xs: number[] = [];
  const ys: number[] = [];
  for (const other of others) {
    const right = other.left + other.width;
    const bottom = other.top + other.height;
    xs.push(other.left - card.width - magnetGap, other.left, right - card.width, right + magnetGap);
    ys.push(other.top - card.height - magnetGap, other.top, bottom - card.height, bottom + magnetGap);
  }
  const snappedX = nearest(x, xs, max.x);
  const snappedY = nearest(y, ys, max.y);
  return {
    x: snappedX ?? x,
    y: snappedY ?? y,
    horizontal: snappedX !== undefined,
    vertical: snappedY !== undefined,
  };
}

export interface DragOptions {
  mode: PlacementMode;
  magnetEnabled: boolean;
  /** The other drawn cards, relative to the board's corner, in drawing order. */
  others: readonly Box[];
}

export interface DragResult {
  position: Position;
  horizontal: boolean;
  vertical: boolean;
}

/** Where the dragged card stands for the pointer's place, with the magnet flags it raised. */
export function dragPosition(record: DragRecord, pointer: Point, options: DragOptions): DragResult {
  const { board, card, start, press } = record;
  const maxX = Math.max(0, board.width - card.width);
  const maxY = Math.max(0, board.height - card.height);
  let x = clamp((start.x / 100) * board.width + (pointer.x - press.x), 0, maxX);
  let y = clamp((start.y / 100) * board.height + (pointer.y - press.y), 0, maxY);
  let horizontal = false;
  let vertical = false;
  if (options.mode === "grid") {
    x = snapTo(x, halfStepX, maxX);
    y = snapTo(y, halfStepY, maxY);
  } else if (options.mode === "free" && options.magnetEnabled) {
    ({ x, y, horizontal, vertical } = magnetSnap(x, y, card, { x: maxX, y: maxY }, options.others));
  }
  return {
    position: { x: (x / board.width) * 100, y: (y / board.height) * 100 },
    horizontal,
    vertical,
  };
}

export type ResizeDirection = "north" | "north-east" | "east" | "south-east" | "south" | "south-west" | "west" | "north-west";

export interface ResizeHandle {
  direction: ResizeDirection;
  /** −1 moves the left edge, +1 the right edge, 0 neither. */
  across: -1 | 0 | 1;
  /** −1 moves the top edge, +1 the bottom edge, 0 neither. */
  down: -1 | 0 | 1;
  cursor: string;
}

/** The eight resize areas in the order a card draws them. */
export const RESIZE_HANDLES: readonly ResizeHandle[] = [
  { direction: "north", across: 0, down: -1, cursor: "ns-resize" },
  { direction: "north-east", across: 1, down: -1, cursor: "nesw-resize" },
  { direction: "east", across: 1, down: 0, cursor: "ew-resize" },
  { direction: "south-east", across: 1, down: 1, cursor: "nwse-resize" },
  { direction: "south", across: 0, down: 1, cursor: "ns-resize" },
  { direction: "south-west", across: -1, down: 1, cursor: "nesw-resize" },
  { direction: "west", across: -1, down: 0, cursor: "ew-resize" },
  { direction: "north-west", across: -1, down: -1, cursor: "nwse-resize" },
];

export interface ResizeRecord {
  handle: ResizeHandle;
  press: Point;
  startSize: Size;
  /** Nominal card width and height at the press. */
  W0: number;
  H0: number;
  /** Drawn pixels per nominal pixel, across and down. */
  sx: number;
  sy: number;
  /** The board in nominal pixels. */
  BW: number;
  BH: number;
  /** The card's nominal corner at the press. */
  L0: number;
  T0: number;
}

/** Fills a resize record from the card's stored place and size and the drawn rectangles. */
export function beginResize(
  handle: ResizeHandle,
  press: Point,
  position: Position,
  size: Size,
  drawnCard: BoardSize,
  drawnBoard: BoardSize,
): ResizeRecord {
  const W0 = size.width * unitWidth;
  const H0 = frameHeight + size.height * unitHeight;
  const sx = drawnCard.width / W0;
  const sy = drawnCard.height / H0;
  const BW = drawnBoard.width / sx;
  const BH = drawnBoard.height / sy;
  return {
    handle,
    press,
    startSize: { width: size.width, height: size.height },
    W0,
    H0,
    sx,
    sy,
    BW,
    BH,
    L0: (position.x / 100) * BW,
    T0: (position.y / 100) * BH,
  };
}

export interface ResizeResult {
  size: Size;
  position: Position;
}

/**
 * The card's size and corner for the pointer's place. Sizes settle on half units, never
 * below one unit; the edges opposite the dragged ones stay put; with Control held the
 * start aspect ratio is kept, led by the larger change (the width on a tie).
 */
export function resizeStep(record: ResizeRecord, pointer: Point, ctrl: boolean): ResizeResult {
  const { handle, W0, H0, BW, BH, L0, T0, startSize } = record;
  const { across: a, down: d } = handle;
  const dx = (pointer.x - record.press.x) / record.sx;
  const dy = (pointer.y - record.press.y) / record.sy;
  const widthMayChange = a !== 0 || (ctrl && d !== 0);
  const heightMayChange = d !== 0 || (ctrl && a !== 0);

  let W = a === 0 ? W0 : W0 + a * dx;
  let H = d === 0 ? H0 : H0 + d * dy;
  if (ctrl) {
    const ratio = W0 / H0;
    if (a !== 0 && (d === 0 || Math.abs(W - W0) >= Math.abs(H - H0))) H = W / ratio;
    else if (d !== 0) W = H * ratio;
  }

  const maxW = a === -1 ? L0 + W0 : BW - L0;
  const maxH = d === -1 ? T0 + H0 : BH - T0;
  W = clamp(W, unitWidth, maxW);
  H = clamp(H, minimumHeight, maxH);

  const width = widthMayChange ? clamp(toHalf(W / unitWidth), 1, Math.floor((maxW / unitWidth) * 2) / 2) : startSize.width;
  const height = heightMayChange
    ? clamp(toHalf((H - frameHeight) / unitHeight), 1, Math.floor(((maxH - frameHeight) / unitHeight) * 2) / 2)
    : startSize.height;

  const W1 = width * unitWidth;
  const H1 = frameHeight + height * unitHeight;
  const left = a === -1 ? L0 + W0 - W1 : L0;
  const top = d === -1 ? T0 + H0 - H1 : T0;
  return {
    size: { width, height },
    position: { x: (left / BW) * 100, y: (top / BH) * 100 },
  };
}
