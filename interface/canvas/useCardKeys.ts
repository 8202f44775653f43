// Keyboard moves and resizes of one card while the card itself or its grip has the focus (never
// while typing in a field inside it). A resize step shows the card's size readout until Shift
// is let go or the focus leaves.

import type { FocusEvent, KeyboardEvent } from "react";
import type { AppState } from "../state/types";
import { selectCard } from "../state/cards";
import type { AppStore } from "../state/store";
import { BOARD_SELECTOR, drawnCards, measureBoard } from "./board";
import { cardKeyStep, keyMove, keyResize } from "./cardKeys";
import { layoutScale, sizeOf } from "../model/geometry";
import { moveCard, resizeCard, setResizing } from "./layoutState";

/** The class of the card's grip, the one element inside the card whose keys move it. */
const GRIP_CLASS = "group-title-drag";

export interface CardKeyHandlers {
  onKeyDown(event: KeyboardEvent<HTMLElement>): void;
  onKeyUp(event: KeyboardEvent<HTMLElement>): void;
  onBlur(event: FocusEvent<HTMLElement>): void;
}

function isCardOrGrip(event: KeyboardEvent<HTMLElement>): boolean {
  const target = event.target as Element;
  return target === event.currentTarget || target.classList.contains(GRIP_CLASS);
}

/** `placed` is false while the board stacks its cards: then keys move nothing. */
export function useCardKeys(store: AppStore, groupId: string, placed: boolean): CardKeyHandlers {
  const hideReadout = (state: AppState) => (state.view.gesture.resizingGroupId === groupId ? setResizing(state, null) : state);

  function onKeyDown(event: KeyboardEvent<HTMLElement>): void {
    if (!placed || !isCardOrGrip(event)) return;
    const step = cardKeyStep(event.key, event);
    if (!step) return;
    const board = measureBoard(event.currentTarget.closest(BOARD_SELECTOR));
    const { workspace, view } = store.getState();
    const drawn = drawnCards(workspace, view.windowSize).find((card) => card.id === groupId);
    // A collapsed card has no resize areas and resizes neither by keys.
    if (!board || !drawn || (step.kind === "resize" && workspace.collapsedGroups[groupId] === true)) return;
    event.preventDefault();
    const card = { position: { x: drawn.x, y: drawn.y }, drawn: { width: drawn.width, height: drawn.height } };
    if (step.kind === "resize") {
      const { size, position } = keyResize(step, card, sizeOf(workspace.sizes, groupId), board);
      store.update((state) => resizeCard(setResizing(selectCard(state, groupId), groupId), groupId, size, position));
      return;
    }
    const scale = layoutScale(workspace.desktopScrollable, view.windowSize.height, workspace.layoutZoom);
    const position = keyMove(step, card, board, workspace.mode, scale);
    store.update((state) => (position ? moveCard(selectCard(state, groupId), groupId, position) : selectCard(state, groupId)));
  }

  function onKeyUp(event: KeyboardEvent<HTMLElement>): void {
    if (event.key === "Shift") store.update(hideReadout);
  }

  return { onKeyDown, onKeyUp, onBlur: () => store.update(hideReadout) };
}
