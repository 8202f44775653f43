// The board as drawn on screen: which cards it places and where, in viewport pixels.

import type { BoardSize, MeasuredCard } from "./geometry";

/** At this window width and below the board stacks its cards in one column instead of placing them. */
export const stackingWidth = 800;

export function isStacked(windowSize: BoardSize): boolean {
  return windowSize.width <= stackingWidth;
}

export interface DrawnBoard {
  size: BoardSize;
  /** Every drawn card, in drawing order, with its corner in percent of the board. */
  cards: MeasuredCard[];
}

/** Measures the board and its cards as drawn now; none while the board stacks its cards or is missing. */
export function measureDrawnBoard(windowSize: BoardSize): DrawnBoard | null {
  const board = document.querySelector(".group-layout");
  if (!board || isStacked(windowSize)) return null;
  const origin = board.getBoundingClientRect();
  const cards = Array.from(board.querySelectorAll<HTMLElement>(".icon-group[data-group-id]")).map((card) => {
    const rect = card.getBoundingClientRect();
    return {
      id: card.dataset.groupId ?? "",
      x: origin.width > 0 ? ((rect.left - origin.left) / origin.width) * 100 : 0,
      y: origin.height > 0 ? ((rect.top - origin.top) / origin.height) * 100 : 0,
      width: rect.width,
      height: rect.height,
    };
  });
  return { size: { width: origin.width, height: origin.height }, cards };
}
