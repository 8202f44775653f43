// Pointer handling of a card's grip (drag) and resize areas. Each gesture is driven by the
// pressed element through one pointer-capture helper. Only the board's rectangle is measured;
// the cards' drawn boxes follow from the live layout.

import type { PointerEvent } from "react";
import { selectCard } from "../state/cards";
import type { AppStore } from "../state/store";
import { BOARD_SELECTOR, boxOnBoard, drawnCards, measureBoard } from "./board";
import { sizeOf, type BoardSize, type MeasuredCard } from "../model/geometry";
import {
  beginResize,
  dragPosition,
  leftDeadZone,
  resizeStep,
  type DragRecord,
  type Point,
  type ResizeHandle,
  type ResizeRecord,
} from "./gestures";
import { endDragging, moveCard, resizeCard, setMagnet, setResizing, startDragging } from "./layoutState";
import { usePointerGesture, type PointerGestureHandlers } from "../ui/usePointerGesture";

interface HeldDrag {
  record: DragRecord;
  moved: boolean;
  /** Measured again on every move for magnet snapping. */
  board: Element;
}

interface HeldResize {
  record: ResizeRecord;
  moved: boolean;
}

function pointOf(event: PointerEvent): Point {
  return { x: event.clientX, y: event.clientY };
}

export interface CardGestureHandlers {
  grip: PointerGestureHandlers;
  resizeArea(handle: ResizeHandle): PointerGestureHandlers;
}

/**
 * Drag and resize for one card. `placed` is false while the board stacks its cards: then the
 * grip and the resize areas only select the card.
 */
export function useCardGestures(store: AppStore, groupId: string, placed: boolean): CardGestureHandlers {
  /** The card as drawn now, the board holding the pressed element and its drawn size; null when either is missing. */
  function pressedCard(element: Element): { card: MeasuredCard; board: Element; boardSize: BoardSize } | null {
    const board = element.closest(BOARD_SELECTOR);
    const boardSize = measureBoard(board);
    const { workspace, view } = store.getState();
    const card = drawnCards(workspace, view.windowSize).find((candidate) => candidate.id === groupId);
    return board && boardSize && card ? { card, board, boardSize } : null;
  }

  /** The press goes no further and selects the card; true when it may start a gesture. */
  function press(event: PointerEvent<HTMLElement>): boolean {
    event.stopPropagation();
    store.update((state) => selectCard(state, groupId));
    return placed && event.button === 0;
  }

  const drag = usePointerGesture<HeldDrag>({
    move(held, event) {
      const pointer = pointOf(event);
      if (!held.moved) {
        if (!leftDeadZone(held.record.press, pointer)) return;
        held.moved = true;
        store.update(startDragging);
      }
      event.preventDefault();
      const { workspace, view } = store.getState();
      const { mode, magnetEnabled } = workspace;
      const boardNow = mode === "free" && magnetEnabled ? measureBoard(held.board) : null;
      const others = boardNow
        ? drawnCards(workspace, view.windowSize)
            .filter((card) => card.id !== groupId)
            .map((card) => boxOnBoard(card, boardNow))
        : [];
      const result = dragPosition(held.record, pointer, { mode, magnetEnabled, others });
      store.update((state) =>
        setMagnet(moveCard(state, groupId, result.position), { horizontal: result.horizontal, vertical: result.vertical }),
      );
    },
    end: () => store.update(endDragging),
  });

  const resize = usePointerGesture<HeldResize>({
    move(held, event) {
      const pointer = pointOf(event);
      if (!held.moved) {
        if (!leftDeadZone(held.record.press, pointer)) return;
        held.moved = true;
      }
      event.preventDefault();
      const { size, position } = resizeStep(held.record, pointer, event.ctrlKey);
      store.update((state) => resizeCard(state, groupId, size, position));
    },
    end: () => store.update((state) => setResizing(state, null)),
  });

  const grip = drag((event) => {
    if (!press(event) || store.getState().workspace.mode === "location") return null;
    const pressed = pressedCard(event.currentTarget);
    if (!pressed) return null;
    const { card, board, boardSize } = pressed;
    store.update((state) => setMagnet(state, { horizontal: false, vertical: false }));
    return {
      record: {
        press: pointOf(event),
        start: { x: card.x, y: card.y },
        board: boardSize,
        card: { width: card.width, height: card.height },
      },
      moved: false,
      board,
    };
  });

  function resizeArea(handle: ResizeHandle): PointerGestureHandlers {
    return resize((event) => {
      if (!press(event)) return null;
      const pressed = pressedCard(event.currentTarget);
      if (!pressed) return null;
      const { workspace } = store.getState();
      const { card, boardSize } = pressed;
      const size = sizeOf(workspace.sizes, groupId);
      store.update((state) => setResizing(state, groupId));
      return {
        record: beginResize(handle, pointOf(event), { x: card.x, y: card.y }, size, card, boardSize),
        moved: false,
      };
    });
  }

  return { grip, resizeArea };
}
