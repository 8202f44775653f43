import { useCallback } from "react";
import type { PanelId } from "../../model/catalogue";
import type { AppState } from "../../state/types";
import { panelStyle } from "../../state/floatingPanels";
import { closePanel } from "../../state/popups";
import { useAppState, useStore } from "../../state/store";
import { useFeatureParts } from "../featureParts";
import { PANEL_FAULT_LINE, ViewBoundary } from "../ViewBoundary";

const selectPanels = ({ view }: AppState) => view.panels;

/** What stands at a panel's place once its view has failed: the short line and the panel's close button. */
function FailedPanel({ id }: { id: PanelId }) {
  const store = useStore();
  const style = useAppState(useCallback(({ workspace, view }: AppState) => panelStyle(workspace, id, view.windowSize), [id]));
  return (
    <section className="floating-panel view-fault-panel" aria-label="Panel Problem" style={style} data-panel-id={id} data-popup-boundary="">
      <p className="view-fault" role="alert">
        {PANEL_FAULT_LINE}
      </p>
      <button type="button" className="view-fault-close" aria-label="Close" onClick={() => store.update((state) => closePanel(state, id))}>
        ×
      </button>
    </section>
  );
}

/** The floating panels that are open, each kept apart so that one failing view leaves the others and the canvas drawn. */
export function FloatingPanels() {
  const panels = useAppState(selectPanels);
  const views = useFeatureParts().panels;
  return (
    <>
      {(Object.keys(views) as PanelId[])
        .filter((id) => panels[id])
        .map((id) => {
          const Panel = views[id]!;
          return (
            <ViewBoundary key={id} fallback={<FailedPanel id={id} />}>
              <Panel />
            </ViewBoundary>
          );
        })}
    </>
  );
}
