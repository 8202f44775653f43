import { useRef, type MouseEvent, type PointerEvent } from "react";

/**
 * A button that acts at the pointer press and ignores the click that follows it; a click
 * without a press (keyboard activation) acts too. The press goes no further than the button.
 */
export function usePressToggle(act: () => void) {
  const pressed = useRef(false);
  return {
    onPointerDown(event: PointerEvent) {
      event.stopPropagation();
      if (event.button !== 0) return;
      pressed.current = true;
      act();
    },
    onClick(event: MouseEvent) {
      const followsPress = pressed.current && event.detail > 0;
      pressed.current = false;
      if (!followsPress) act();
    },
  };
}
