// Keyboard steps of a card: the arrow keys move it by half a unit, Shift with the arrow keys
// grows or shrinks it by half a unit at its right or bottom edge. Each step is handed to the
// same drag and resize arithmetic the pointer gestures use, as if the pointer had travelled
// that far, so the board clamps, Grid Snap and the half-unit sizes apply unchanged.

import type { Position, Size } from "../model/catalogue";
import { halfStepX, halfStepY, type BoardSize, type PlacementMode } from "../model/geometry";
import { RESIZE_HANDLES, beginResize, dragPosition, resizeStep, type ResizeResult } from "./gestures";

export interface CardKeyStep {
  kind: "move" | "resize";
  /** −1 left, +1 right, 0 neither. */
  across: -1 | 0 | 1;
  /** −1 up, +1 down, 0 neither. */
  down: -1 | 0 | 1;
}

export interface KeyModifiers {
  shiftKey: boolean;
  ctrlKey: boolean;
  altKey: boolean;
  metaKey: boolean;
}

const ARROWS: Readonly<Record<string, Pick<CardKeyStep, "across" | "down">>> = {
  ArrowLeft: { across: -1, down: 0 },
  ArrowRight: { across: 1, down: 0 },
  ArrowUp: { across: 0, down: -1 },
  ArrowDown: { across: 0, down: 1 },
};

/** The step a key press asks for: a plain arrow moves, Shift and an arrow resizes; anything else none. */
export function cardKeyStep(key: string, modifiers: KeyModifiers): CardKeyStep | null {
  if (modifiers.ctrlKey || modifiers.altKey || modifiers.metaKey || !Object.hasOwn(ARROWS, key)) return null;
  return { kind: modifiers.shiftKey ? "resize" : "move", ...ARROWS[key] };
}

/** A card as drawn: its corner in percent of the board and its drawn size. */
export interface KeyedCard {
  position: Position;
  drawn: BoardSize;
}

/**
 * Where one move step puts the card on a board of the drawn size `board`; none in Location mode,
 * where cards are placed through the location picker. In Grid Snap a step is one step of the
 * grid; otherwise half a unit as drawn at `scale`. The magnet does not pull keyboard steps, so
 * each press travels the same distance.
 */
export function keyMove(
  step: Pick<CardKeyStep, "across" | "down">,
  card: KeyedCard,
  board: BoardSize,
  mode: PlacementMode,
  scale: number,
): Position | null {
  if (mode === "location") return null;
  const stepScale = mode === "grid" ? 1 : scale;
  const travel = { x: step.across * halfStepX * stepScale, y: step.down * halfStepY * stepScale };
  const record = { press: { x: 0, y: 0 }, start: card.position, board, card: card.drawn };
  return dragPosition(record, travel, { mode, magnetEnabled: false, others: [] }).position;
}

const EAST = RESIZE_HANDLES.find((handle) => handle.direction === "east")!;
const SOUTH = RESIZE_HANDLES.find((handle) => handle.direction === "south")!;

/**
 * The card's size and corner after one resize step: half a unit wider or narrower at its right
 * edge, or taller or shorter at its bottom edge, never below one unit nor past the board.
 */
export function keyResize(step: Pick<CardKeyStep, "across" | "down">, card: KeyedCard, size: Size, board: BoardSize): ResizeResult {
  const handle = step.across !== 0 ? EAST : SOUTH;
  const record = beginResize(handle, { x: 0, y: 0 }, card.position, size, card.drawn, board);
  const travel = { x: step.across * halfStepX * record.sx, y: step.down * halfStepY * record.sy };
  return resizeStep(record, travel, false);
}
