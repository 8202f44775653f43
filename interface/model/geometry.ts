// Canvas geometry: the grid unit, card boxes, the screen-fit scale, which cards are shown,
// Grid Snap settling, Location placement and the floating panels' default corners.
// Positions are percentages of the board; sizes are grid units; pixels appear only here.

import { DEFAULT_POSITIONS, DEFAULT_SIZES, GROUPS, type Desktop, type Group, type PanelId, type Position, type Size } from "./catalogue";
import { clamp } from "./numbers";

export const unitWidth = 76;
export const unitHeight = 72;
export const frameWidth = 0;
export const frameHeight = 108;
export const collapsedHeight = 72;
export const halfStepX = unitWidth / 2;
export const halfStepY = unitHeight / 2;
export const magnetReach = 18;
export const magnetGap = 12;

export type PlacementMode = "free" | "grid" | "location";

export interface BoardSize {
  width: number;
  height: number;
}

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

export function cardWidthPx(widthUnits: number): number {
  return frameWidth + widthUnits * unitWidth;
}

export function cardHeightPx(heightUnits: number, collapsed: boolean): number {
  return collapsed ? collapsedHeight : frameHeight + heightUnits * unitHeight;
}

/** Columns of the card's item grid: whole units only, at least one. */
export function itemColumns(widthUnits: number): number {
  return Math.max(1, Math.floor(widthUnits));
}

/** Where a card lies on the board, in the board's own pixels. */
export function cardBox(position: Position, size: Size, collapsed: boolean, board: BoardSize): Box {
  return {
    left: (position.x / 100) * board.width,
    top: (position.y / 100) * board.height,
    width: cardWidthPx(size.width),
    height: cardHeightPx(size.height, collapsed),
  };
}

function numeric(value: unknown, fields: readonly string[]): boolean {
  const entry = value as Record<string, unknown> | null | undefined;
  return typeof entry === "object" && entry !== null && fields.every((field) => Number.isFinite(entry[field]));
}

const originCorner: Readonly<Position> = { x: 0, y: 0 };
const oneUnit: Readonly<Size> = { width: 1, height: 1 };

/** A card's live corner: its entry in the map, else its default place. */
export function positionOf(positions: Readonly<Record<string, unknown>>, groupId: string): Readonly<Position> {
  const entry = Object.hasOwn(positions, groupId) ? positions[groupId] : undefined;
  if (numeric(entry, ["x", "y"])) return entry as Position;
  return Object.hasOwn(DEFAULT_POSITIONS, groupId) ? DEFAULT_POSITIONS[groupId] : originCorner;
}

/** A card's live size: its entry in the map, else its default size. */
export function sizeOf(sizes: Readonly<Record<string, unknown>>, groupId: string): Readonly<Size> {
  const entry = Object.hasOwn(sizes, groupId) ? sizes[groupId] : undefined;
  if (numeric(entry, ["width", "height"])) return entry as Size;
  return Object.hasOwn(DEFAULT_SIZES, groupId) ? DEFAULT_SIZES[groupId] : oneUnit;
}

/** Scale the board is drawn at: screen-fit shrinks with short windows, scrollable stays at 1. */
export function layoutScale(desktopScrollable: boolean, windowHeight: number, layoutZoom: number): number {
  if (desktopScrollable) return 1;
  return clamp((windowHeight - 115) / 790, 0.55, 1) * layoutZoom;
}

/** The desktop with the given id, else the first of the list (none for an empty list). */
export function currentDesktopIn<D extends Pick<Desktop, "id">>(desktops: readonly D[], desktopId: string): D | undefined {
  return desktops.find((desktop) => desktop.id === desktopId) ?? desktops[0];
}

/** Catalogue groups to draw on the current desktop, in catalogue order. */
export function shownGroups(
  desktops: readonly Pick<Desktop, "id" | "groupIds">[],
  desktopId: string,
  hiddenIds: readonly string[],
): Group[] {
  const listed = currentDesktopIn(desktops, desktopId)?.groupIds;
  if (!Array.isArray(listed)) return [];
  const hidden = Array.isArray(hiddenIds) ? hiddenIds : [];
  return GROUPS.filter((group) => listed.includes(group.id) && !hidden.includes(group.id));
}

/** Nearest multiple of step (halves round up), held within 0 … max. */
export function snapTo(value: number, step: number, max: number): number {
  return clamp(Math.round(value / step) * step, 0, max);
}

export interface MeasuredCard {
  id: string;
  /** Corner in percent of the board. */
  x: number;
  y: number;
  /** Size as drawn, in board pixels. */
  width: number;
  height: number;
}

function toPercent(pixels: number, extent: number, fallback: number): number {
  return extent > 0 ? (pixels / extent) * 100 : fallback;
}

/** Grid Snap settling: every drawn card's corner moves to the nearest half-unit step that keeps it on the board. */
export function gridSnapPositions(cards: readonly MeasuredCard[], board: BoardSize): Record<string, Position> {
  return Object.fromEntries(
    cards.map((card) => {
      const maxX = Math.max(0, board.width - card.width);
      const maxY = Math.max(0, board.height - card.height);
      const x = toPercent(snapTo((card.x / 100) * board.width, halfStepX, maxX), board.width, card.x);
      const y = toPercent(snapTo((card.y / 100) * board.height, halfStepY, maxY), board.height, card.y);
      return [card.id, { x, y }];
    }),
  );
}

export type HorizontalAnchor = "left" | "center" | "right";
export type VerticalAnchor = "top" | "center" | "bottom";

export interface LocationAnchor {
  readonly id: string;
  readonly label: string;
  readonly horizontal: HorizontalAnchor;
  readonly vertical: VerticalAnchor;
}

/** The nine places of the location picker, in its 3 × 3 reading order. */
export const LOCATION_ANCHORS: readonly LocationAnchor[] = [
  { id: "top-left", label: "Upper Left", horizontal: "left", vertical: "top" },
  { id: "top-center", label: "Top Center", horizontal: "center", vertical: "top" },
  { id: "top-right", label: "Upper Right", horizontal: "right", vertical: "top" },
  { id: "left-center", label: "Left Center", horizontal: "left", vertical: "center" },
  { id: "center", label: "Center", horizontal: "center", vertical: "center" },
  { id: "right-center", label: "Right Center", horizontal: "right", vertical: "center" },
  { id: "bottom-left", label: "Lower Left", horizontal: "left", vertical: "bottom" },
  { id: "bottom-center", label: "Bottom Center", horizontal: "center", vertical: "bottom" },
  { id: "bottom-right", label: "Lower Right", horizontal: "right", vertical: "bottom" },
];

const ANCHOR_SHARE: Readonly<Record<HorizontalAnchor | VerticalAnchor, number>> = {
  left: 0,
  top: 0,
  center: 0.5,
  right: 1,
  bottom: 1,
};

/** Corner (percent of the board) that puts a card of the drawn size at the anchor. */
export function placeAtPosition(anchor: Pick<LocationAnchor, "horizontal" | "vertical">, card: BoardSize, board: BoardSize): Position {
  const roomX = Math.max(0, board.width - card.width);
  const roomY = Math.max(0, board.height - card.height);
  return {
    x: toPercent(roomX * ANCHOR_SHARE[anchor.horizontal], board.width, 0),
    y: toPercent(roomY * ANCHOR_SHARE[anchor.vertical], board.height, 0),
  };
}

export const DEFAULT_WINDOW_SIZE: Readonly<BoardSize> = { width: 1440, height: 900 };

/** Top-left corners of the floating panels for a window of the given inner size. */
export function defaultPanelPositions(windowSize: BoardSize = DEFAULT_WINDOW_SIZE): Record<PanelId, Position> {
  const { width, height } = windowSize;
  return {
    obsidian: { x: Math.max(16, width - 390), y: 92 },
    companion: { x: 24, y: Math.max(24, height - 450) },
    library: { x: Math.max(16, width - 444), y: 92 },
    studio: { x: Math.max(16, width - 390), y: 92 },
    suno: { x: Math.max(16, width - 586), y: 92 },
    tiles: { x: Math.max(16, width - 400), y: 92 },
  };
}

/** Grid units as the size readout writes them: "3", "5.5", "5.25". */
export function formatUnits(units: number): string {
  if (Number.isInteger(units)) return String(units);
  const fixed = units.toFixed(2);
  return fixed.endsWith("0") ? fixed.slice(0, -1) : fixed;
}
