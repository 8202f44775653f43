// Pointer handling of a card's grip (drag) and resize areas. Each gesture is driven by the
// pressed element, which captures the pointer until release or cancel.

import { useRef, type PointerEvent } from "react";
import { selectCard } from "../state/appState";
import type { AppStore } from "../state/store";
import { positionOf, sizeOf, type Box } from "./geometry";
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

const CARD_SELECTOR = ".icon-group";
const BOARD_SELECTOR = ".group-layout";

interface HeldResize {
  record: ResizeRecord;
  moved: boolean;
}

interface HeldDrag {
  record: DragRecord;
  moved: boolean;
  /** The elements measured again on every move for magnet snapping. */
  board: Element;
  card: Element;
}

function pointOf(event: PointerEvent): Point {
  return { x: event.clientX, y: event.clientY };
}

interface PressedCard {
  card: Element;
  board: Element;
  cardSize: { width: number; height: number };
  boardSize: { width: number; height: number };
}

/** The card holding the pressed element and its board, measured as drawn; null when either is missing. */
function measurePressedCard(element: Element): PressedCard | null {
  const card = element.closest(CARD_SELECTOR);
  const board = card?.closest(BOARD_SELECTOR);
  if (!card || !board) return null;
  const { width, height } = card.getBoundingClientRect();
  const drawnBoard = board.getBoundingClientRect();
  return { card, board, cardSize: { width, height }, boardSize: { width: drawnBoard.width, height: drawnBoard.height } };
}

/** The pressed element keeps the pointer until release or cancel; the press's default action is suppressed. */
function capture(event: PointerEvent<Element>): void {
  event.preventDefault();
  event.currentTarget.setPointerCapture(event.pointerId);
}

/** The other cards as drawn now, relative to the board's top-left corner, in drawing order. */
function otherCards(board: Element, dragged: Element): Box[] {
  const origin = board.getBoundingClientRect();
  return Array.from(board.querySelectorAll(CARD_SELECTOR))
    .filter((card) => card !== dragged)
    .map((card) => {
      const rect = card.getBoundingClientRect();
      return { left: rect.left - origin.left, top: rect.top - origin.top, width: rect.width, height: rect.height };
    });
}

function release(event: PointerEvent<Element>): void {
  if (event.currentTarget.hasPointerCapture(event.pointerId)) {
    event.currentTarget.releasePointerCapture(event.pointerId);
  }
}

export interface CardGestureHandlers {
  grip: {
    onPointerDown(event: PointerEvent<HTMLElement>): void;
    onPointerMove(event: PointerEvent<HTMLElement>): void;
    onPointerUp(event: PointerEvent<HTMLElement>): void;
    onPointerCancel(event: PointerEvent<HTMLElement>): void;
  };
  resizeArea(handle: ResizeHandle): {
    onPointerDown(event: PointerEvent<HTMLElement>): void;
    onPointerMove(event: PointerEvent<HTMLElement>): void;
    onPointerUp(event: PointerEvent<HTMLElement>): void;
    onPointerCancel(event: PointerEvent<HTMLElement>): void;
  };
}

/**
 * Drag and resize for one card. `placed` is false while the board stacks its cards: then the
 * grip and the resize areas only select the card.
 */
export function useCardGestures(store: AppStore, groupId: string, placed: boolean): CardGestureHandlers {
  const drag = useRef<HeldDrag | null>(null);
  const resize = useRef<HeldResize | null>(null);

  const livePosition = () => positionOf(store.getState().workspace.positions, groupId);
  const liveSize = () => sizeOf(store.getState().workspace.sizes, groupId);

  function endDrag(event: PointerEvent<HTMLElement>): void {
    release(event);
    if (!drag.current) return;
    drag.current = null;
    store.update(endDragging);
  }

  function endResize(event: PointerEvent<HTMLElement>): void {
    release(event);
    if (!resize.current) return;
    resize.current = null;
    store.update((state) => setResizing(state, null));
  }

  const grip: CardGestureHandlers["grip"] = {
    onPointerDown(event) {
      event.stopPropagation();
      store.update((state) => selectCard(state, groupId));
      if (!placed || event.button !== 0 || store.getState().workspace.mode === "location") return;
      const pressed = measurePressedCard(event.currentTarget);
      if (!pressed) return;
      drag.current = {
        record: { press: pointOf(event), start: livePosition(), board: pressed.boardSize, card: pressed.cardSize },
        moved: false,
        board: pressed.board,
        card: pressed.card,
      };
      store.update((state) => setMagnet(state, { horizontal: false, vertical: false }));
      capture(event);
    },
    onPointerMove(event) {
      const held = drag.current;
      if (!held) return;
      const pointer = pointOf(event);
      if (!held.moved) {
        if (!leftDeadZone(held.record.press, pointer)) return;
        held.moved = true;
        store.update(startDragging);
      }
      event.preventDefault();
      const { mode, magnetEnabled } = store.getState().workspace;
      const others = mode === "free" && magnetEnabled ? otherCards(held.board, held.card) : [];
      const result = dragPosition(held.record, pointer, { mode, magnetEnabled, others });
      store.update((state) =>
        setMagnet(moveCard(state, groupId, result.position), { horizontal: result.horizontal, vertical: result.vertical }),
      );
    },
    onPointerUp: endDrag,
    onPointerCancel: endDrag,
  };

  function resizeArea(handle: ResizeHandle): ReturnType<CardGestureHandlers["resizeArea"]> {
    return {
      onPointerDown(event) {
        event.stopPropagation();
        store.update((state) => selectCard(state, groupId));
        if (!placed || event.button !== 0) return;
        const pressed = measurePressedCard(event.currentTarget);
        if (!pressed) return;
        resize.current = {
          record: beginResize(handle, pointOf(event), livePosition(), liveSize(), pressed.cardSize, pressed.boardSize),
          moved: false,
        };
        store.update((state) => setResizing(state, groupId));
        capture(event);
      },
      onPointerMove(event) {
        const held = resize.current;
        if (!held) return;
        const pointer = pointOf(event);
        if (!held.moved) {
          if (!leftDeadZone(held.record.press, pointer)) return;
          held.moved = true;
        }
        event.preventDefault();
        const { size, position } = resizeStep(held.record, pointer, event.ctrlKey);
        store.update((state) => resizeCard(state, groupId, size, position));
      },
      onPointerUp: endResize,
      onPointerCancel: endResize,
    };
  }

  return { grip, resizeArea };
}
