import { groupById } from "../../model/catalogue";
import type { AppState } from "../../state/types";
import {
  CARD_UI_SCALES,
  placementHelp,
  resetLayout,
  restoreCard,
  setCardUiScale,
  setDesktopScrollable,
  setLayoutZoom,
  stepLayoutZoom,
  toggleMagnet,
  ZOOM_STEP,
  zoomPercent,
} from "../../state/layoutOptions";
import { useAppState, useStore } from "../../state/store";
import { measureDrawnBoard } from "../board";
import type { PlacementMode } from "../../model/geometry";
import { setPlacementMode } from "../layoutState";

const PLACEMENT_MODES: readonly { mode: PlacementMode; label: string }[] = [
  { mode: "free", label: "Free Move" },
  { mode: "grid", label: "Grid Snap" },
  { mode: "location", label: "Location" },
];

const selectLayout = ({ workspace, view }: AppState) => ({
  mode: workspace.mode,
  magnetEnabled: workspace.magnetEnabled,
  desktopScrollable: workspace.desktopScrollable,
  cardUiScale: workspace.cardUiScale,
  layoutZoom: workspace.layoutZoom,
  hiddenGroupIds: workspace.hiddenGroupIds,
  selectedGroupId: view.selectedGroupId,
});

function active(on: boolean, base?: string): string | undefined {
  return [base, on ? "is-active" : undefined].filter(Boolean).join(" ") || undefined;
}

/** Placement mode, magnet, reset, scrollable desktop, icon size and zoom, hidden cards and the help line. */
export function LayoutTab() {
  const store = useStore();
  const layout = useAppState(selectLayout);

  function choosePlacement(mode: PlacementMode): void {
    store.update((state) => setPlacementMode(state, mode, measureDrawnBoard(state.workspace, state.view.windowSize)));
  }

  return (
    <div className="layout-tab">
      <div className="placement-toolbar">
        <div className="placement-modes" role="radiogroup" aria-label="Placement Mode">
          {PLACEMENT_MODES.map(({ mode, label }) => (
            <button
              key={mode}
              type="button"
              role="radio"
              aria-checked={layout.mode === mode}
              className={active(layout.mode === mode)}
              onClick={() => choosePlacement(mode)}
            >
              {label}
            </button>
          ))}
        </div>
        <button
          type="button"
          className={layout.magnetEnabled ? "magnet-toggle is-on" : "magnet-toggle"}
          aria-pressed={layout.magnetEnabled}
          onClick={() => store.update(toggleMagnet)}
        >
          <span aria-hidden="true">⌘</span>
          {" Magnet"}
          <span className="magnet-state">{layout.magnetEnabled ? "On" : "Off"}</span>
        </button>
        <button type="button" className="reset-layout" onClick={() => store.update(resetLayout)}>
          Reset Layout
        </button>
      </div>

      <label className="desktop-scroll-toggle layout-switch">
        <span className="layout-switch-text">
          <strong>Scrollable Desktop</strong>
          <small>
            {layout.desktopScrollable
              ? "Your desktop can extend beyond the screen."
              : "Screen-fit is on. Cards scale to keep the desktop visible."}
          </small>
        </span>
        <input
          type="checkbox"
          checked={layout.desktopScrollable}
          onChange={(event) => {
            const on = event.currentTarget.checked;
            store.update((state) => setDesktopScrollable(state, on));
          }}
        />
        <span className="switch-knob" aria-hidden="true" />
      </label>

      <section className="layout-section" aria-label="Card And Icon Accessibility Controls">
        <h3 className="layout-section-heading">Icon &amp; Zoom</h3>
        <div className="layout-row">
          <span className="layout-row-label">Icons &amp; Text</span>
          <span className="layout-row-controls">
            {CARD_UI_SCALES.map((scale) => (
              <button
                key={scale}
                type="button"
                className={active(layout.cardUiScale === scale)}
                aria-pressed={layout.cardUiScale === scale}
                onClick={() => store.update((state) => setCardUiScale(state, scale))}
              >
                {zoomPercent(scale)}
              </button>
            ))}
          </span>
        </div>
        <div className="layout-row">
          <span className="layout-row-label">Desktop Zoom</span>
          <span className="layout-row-controls">
            <button type="button" aria-label="Zoom Desktop Out" onClick={() => store.update((state) => stepLayoutZoom(state, -ZOOM_STEP))}>
              −
            </button>
            <output className="zoom-readout">{zoomPercent(layout.layoutZoom)}</output>
            <button type="button" aria-label="Zoom Desktop In" onClick={() => store.update((state) => stepLayoutZoom(state, ZOOM_STEP))}>
              +
            </button>
            <button type="button" onClick={() => store.update((state) => setLayoutZoom(state, 1))}>
              Reset
            </button>
          </span>
        </div>
      </section>

      {layout.hiddenGroupIds.length > 0 && (
        <section className="layout-section hidden-cards" aria-label="Hidden Cards">
          <h3 className="layout-section-heading">Hidden Cards</h3>
          <div className="hidden-card-list">
            {layout.hiddenGroupIds.map((id, index) => {
              const group = groupById(id);
              return (
                group && (
                  <button key={`${index}-${id}`} type="button" onClick={() => store.update((state) => restoreCard(state, id))}>
                    Restore {group.title}
                  </button>
                )
              );
            })}
          </div>
        </section>
      )}

      <p className="placement-help">{placementHelp(layout.mode, layout.selectedGroupId)}</p>
    </div>
  );
}
