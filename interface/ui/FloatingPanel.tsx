import { useCallback, type PointerEvent, type ReactNode } from "react";
import type { PanelId } from "../model/catalogue";
import type { AppState } from "../state/types";
import { draggedCorner, movePanel, panelCorner, panelStyle } from "../state/floatingPanels";
import { useAppState, useStore } from "../state/store";
import { usePointerGesture } from "./usePointerGesture";
import { PanelCustomizer, PanelCustomizeButton } from "./PanelCustomizer";

/** Presses on these start no drag: the header's own controls keep their function. */
const HEADER_CONTROLS = "button, input, select, textarea, a, label";

interface HeldPanelDrag {
  offsetX: number;
  offsetY: number;
}

export interface FloatingPanelProps {
  id: PanelId;
  /** The panel's own classes; `floating-panel` is added. */
  className: string;
  label: string;
  /** The header's own classes; `floating-panel-header` is added. */
  headerClassName: string;
  /** The header's mark and titles. */
  header: ReactNode;
  /** More classes for the header's controls; `floating-panel-header-actions` is always there. */
  actionsClassName?: string;
  /** The panel's own header controls, drawn after the customize button and ending with its close button. */
  actions: ReactNode;
  children: ReactNode;
}

/**
 * The frame every floating panel shares: fixed at its saved corner, tinted by its accent,
 * dragged by its header, with the customize button first among the header's controls.
 */
export function FloatingPanel({ id, className, label, headerClassName, header, actionsClassName, actions, children }: FloatingPanelProps) {
  const store = useStore();
  const selectStyle = useCallback(({ workspace, view }: AppState) => panelStyle(workspace, id, view.windowSize), [id]);
  const selectCustomizing = useCallback(({ view }: AppState) => view.popups.customizer === id, [id]);
  const style = useAppState(selectStyle);
  const customizing = useAppState(selectCustomizing);

  const drag = usePointerGesture<HeldPanelDrag>({
    move(held, event) {
      const pointer = { x: event.clientX, y: event.clientY };
      store.update((state) => movePanel(state, id, draggedCorner(pointer, { x: held.offsetX, y: held.offsetY }, state.view.windowSize)));
    },
    end() {},
  });

  const headerHandlers = drag((event: PointerEvent<HTMLElement>) => {
    if (event.button !== 0 || (event.target as Element).closest(HEADER_CONTROLS)) return null;
    const { workspace, view } = store.getState();
    const corner = panelCorner(workspace, id, view.windowSize);
    return { offsetX: event.clientX - corner.x, offsetY: event.clientY - corner.y };
  });

  return (
    <section className={`${className} floating-panel`} aria-label={label} style={style} data-panel-id={id} data-popup-boundary="">
      <header className={`${headerClassName} floating-panel-header`} {...headerHandlers}>
        {header}
        <div className={actionsClassName ? `floating-panel-header-actions ${actionsClassName}` : "floating-panel-header-actions"}>
          <PanelCustomizeButton panel={id} open={customizing} />
          {actions}
        </div>
      </header>
      {customizing && <PanelCustomizer panel={id} />}
      {children}
    </section>
  );
}
