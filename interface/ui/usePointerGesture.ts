// One pointer gesture driven by the pressed element: the press may start it, the element then
// captures the pointer so moves and the release keep coming to it even outside it or the
// window, and release or cancel ends it. Cards drive their drags and resizes through it.

import { useLayoutEffect, useRef, type PointerEvent } from "react";

export interface PointerGestureHandlers {
  onPointerDown(event: PointerEvent<HTMLElement>): void;
  onPointerMove(event: PointerEvent<HTMLElement>): void;
  onPointerUp(event: PointerEvent<HTMLElement>): void;
  onPointerCancel(event: PointerEvent<HTMLElement>): void;
}

export interface GestureSteps<Held> {
  move(held: Held, event: PointerEvent<HTMLElement>): void;
  end(held: Held): void;
}

/**
 * Holds one gesture at a time. The returned function binds an element: `begin` turns its press
 * into the gesture's record, or null when the press starts nothing (then nothing is captured
 * and the press's default action stays).
 */
export function usePointerGesture<Held>(steps: GestureSteps<Held>) {
  const held = useRef<Held | null>(null);
  const latest = useRef(steps);
  useLayoutEffect(() => {
    latest.current = steps;
  });

  function finish(event: PointerEvent<HTMLElement>): void {
    if (event.currentTarget.hasPointerCapture(event.pointerId)) {
      event.currentTarget.releasePointerCapture(event.pointerId);
    }
    const ended = held.current;
    if (ended === null) return;
    held.current = null;
    latest.current.end(ended);
  }

  return (begin: (event: PointerEvent<HTMLElement>) => Held | null): PointerGestureHandlers => ({
    onPointerDown(event) {
      const started = begin(event);
      if (started === null) return;
      held.current = started;
      event.preventDefault();
      event.currentTarget.setPointerCapture(event.pointerId);
    },
    onPointerMove(event) {
      if (held.current !== null) latest.current.move(held.current, event);
    },
    onPointerUp: finish,
    onPointerCancel: finish,
  });
}
