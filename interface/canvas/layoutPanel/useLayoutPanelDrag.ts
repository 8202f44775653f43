// Dragging the Edit Layout panel by its header. A press that is not on a control detaches the
// panel at its last detached corner; the corner then follows the pointer, kept inside the window.

import type { PointerEvent } from "react";
import { detachLayoutPanel, moveLayoutPanel, panelCornerAt } from "../../state/layoutPanel";
import type { WindowPoint } from "../../state/types";
import { useStore } from "../../state/store";
import { usePointerGesture } from "../../ui/usePointerGesture";

const CONTROLS = "button, input, select, textarea";

export function useLayoutPanelDrag() {
  const store = useStore();
  const bind = usePointerGesture<WindowPoint>({
    move(offset, event) {
      const pointer = { x: event.clientX, y: event.clientY };
      store.update((state) => moveLayoutPanel(state, panelCornerAt(pointer, offset, state.view.windowSize)));
    },
    end() {},
  });
  return bind((event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0 || (event.target as Element).closest(CONTROLS)) return null;
    const { corner } = store.getState().view.layoutPanel;
    store.update(detachLayoutPanel);
    return { x: event.clientX - corner.x, y: event.clientY - corner.y };
  });
}
