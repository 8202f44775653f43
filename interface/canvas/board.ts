// The board as drawn on screen. Only the board's own rectangle is measured; where each card
// stands and how large it is drawn follow from the live layout and the layout scale.

import type { WorkspaceState } from "../model/workspace";
import {
  cardHeightPx,
  cardWidthPx,
  layoutScale,
  positionOf,
  shownGroups,
  sizeOf,
  type BoardSize,
  type Box,
  type MeasuredCard,
} from "../model/geometry";

/** At this window width and below the board stacks its cards in one column instead of placing them. */
export const stackingWidth = 800;

export const BOARD_SELECTOR = ".group-layout";

export function isStacked(windowSize: BoardSize): boolean {
  return windowSize.width <= stackingWidth;
}

type Layout = Pick<
  WorkspaceState,
  "desktopOptions" | "desktopId" | "hiddenGroupIds" | "positions" | "sizes" | "collapsedGroups" | "desktopScrollable" | "layoutZoom"
>;

export interface DrawnBoard {
  size: BoardSize;
  /** Every drawn card, in drawing order, with its corner in percent of the board. */
  cards: MeasuredCard[];
}

/** Every shown card as drawn on a board of the given drawn size: corner in percent, size in drawn pixels. */
export function drawnCards(layout: Layout, windowSize: BoardSize): MeasuredCard[] {
  const scale = layoutScale(layout.desktopScrollable, windowSize.height, layout.layoutZoom);
  return shownGroups(layout.desktopOptions, layout.desktopId, layout.hiddenGroupIds).map((group) => {
    const { x, y } = positionOf(layout.positions, group.id);
    const size = sizeOf(layout.sizes, group.id);
    const collapsed = layout.collapsedGroups[group.id] === true;
    return { id: group.id, x, y, width: cardWidthPx(size.width) * scale, height: cardHeightPx(size.height, collapsed) * scale };
  });
}

/** A drawn card's box relative to the board's top-left corner, in drawn pixels. */
export function boxOnBoard(card: MeasuredCard, board: BoardSize): Box {
  return { left: (card.x / 100) * board.width, top: (card.y / 100) * board.height, width: card.width, height: card.height };
}

/** The board's drawn size now; none while it is missing. */
export function measureBoard(board: Element | null = document.querySelector(BOARD_SELECTOR)): BoardSize | null {
  if (!board) return null;
  const { width, height } = board.getBoundingClientRect();
  return { width, height };
}

/** The board and its cards as drawn now; none while the board stacks its cards or is missing. */
export function measureDrawnBoard(layout: Layout, windowSize: BoardSize): DrawnBoard | null {
  const size = isStacked(windowSize) ? null : measureBoard();
  return size && { size, cards: drawnCards(layout, windowSize) };
}
