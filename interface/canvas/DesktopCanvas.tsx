import { type CSSProperties, type MouseEvent, type PointerEvent, type ReactNode } from "react";
import { groupById } from "../model/catalogue";
import type { AppState } from "../state/types";
import { sameEntries } from "../state/equality";
import { openContextMenu } from "../state/menus";
import { closeAllPopups } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { measureDrawnBoard } from "./board";
import { CardView } from "./CardView";
import { LOCATION_ANCHORS, layoutScale, placeAtPosition, shownGroups, type LocationAnchor } from "../model/geometry";
import { moveCard } from "./layoutState";
import { BOARD_FAULT_LINE, ViewBoundary } from "./ViewBoundary";

/** Marks an element (and everything in it) as a popup boundary: presses inside close no popups. */
export const POPUP_BOUNDARY_SELECTOR = "[data-popup-boundary]";

const selectPicker = ({ view }: AppState) => ({
  title: groupById(view.selectedGroupId)?.title ?? "Group",
  localModelState: view.chat.localModelState,
});

function LocationPicker({ onPlace }: { onPlace(anchor: LocationAnchor): void }) {
  const { title, localModelState } = useAppState(selectPicker);
  return (
    <section className="location-picker" aria-label={`Place ${title}`}>
      <p className="location-picker-status">
        <span className={`status-dot local-status-${localModelState}`} aria-hidden="true" />
        Placing <strong>{title}</strong>
      </p>
      <div className="location-picker-anchors">
        {LOCATION_ANCHORS.map((anchor) => (
          <button key={anchor.id} type="button" className={`location-anchor location-${anchor.id}`} onClick={() => onPlace(anchor)}>
            {anchor.label}
          </button>
        ))}
      </div>
    </section>
  );
}

const selectShownGroups = ({ workspace }: AppState) => shownGroups(workspace.desktopOptions, workspace.desktopId, workspace.hiddenGroupIds);

const selectCanvas = ({ workspace, view }: AppState) => ({
  scrollable: workspace.desktopScrollable,
  mode: workspace.mode,
  moodId: workspace.moodId,
  scale: layoutScale(workspace.desktopScrollable, view.windowSize.height, workspace.layoutZoom),
  snapGuide: workspace.mode === "grid" && view.gesture.dragging,
  snapSpacing: view.gesture.snapGuide,
});

/**
 * The full-window canvas: ambient layers, the top bar, the content column with the board of the
 * current desktop's cards, then `children`, the chrome drawn over the board (drawer, dock, menus, panels).
 * It draws again only when the shown cards or the canvas settings change; each card follows
 * its own slice of the state.
 */
export function DesktopCanvas({ topBar, children }: { topBar?: ReactNode; children?: ReactNode }) {
  const store = useStore();
  const groups = useAppState(selectShownGroups, sameEntries);
  const canvas = useAppState(selectCanvas);

  function pressCanvas(event: PointerEvent<HTMLDivElement>): void {
    const target = event.target as Element;
    if (target.closest(POPUP_BOUNDARY_SELECTOR)) return;
    store.update(closeAllPopups);
  }

  function requestContextMenu(event: MouseEvent<HTMLDivElement>): void {
    event.preventDefault();
    const point = { x: event.clientX, y: event.clientY };
    store.update((state) => openContextMenu(state, point));
  }

  function placeSelected(anchor: LocationAnchor): void {
    const { workspace, view } = store.getState();
    const { selectedGroupId, windowSize } = view;
    const drawn = measureDrawnBoard(workspace, windowSize);
    const card = drawn?.cards.find((candidate) => candidate.id === selectedGroupId);
    if (!drawn || !card) return;
    const position = placeAtPosition(anchor, card, drawn.size);
    store.update((current) => moveCard(current, selectedGroupId, position));
  }

  const rootClass = [
    "desktop-canvas",
    canvas.scrollable ? "is-scrollable" : "is-screen-fit",
    `placement-${canvas.mode}`,
    `mood-${canvas.moodId}`,
  ].join(" ");

  const boardStyle = {
    "--layout-zoom": canvas.scale,
    "--grid-x": `${canvas.snapSpacing.x}px`,
    "--grid-y": `${canvas.snapSpacing.y}px`,
  } as CSSProperties;

  return (
    <div className={rootClass} onPointerDown={pressCanvas} onContextMenu={requestContextMenu}>
      <div className="ambient ambient-one" aria-hidden="true" />
      <div className="ambient ambient-two" aria-hidden="true" />
      <div className="canvas-grain" aria-hidden="true" />
      {topBar}
      <main className="canvas-content" id="top">
        {canvas.mode === "location" && <LocationPicker onPlace={placeSelected} />}
        <div className={canvas.snapGuide ? "group-layout is-snap-guide" : "group-layout"} style={boardStyle}>
          <ViewBoundary
            fallback={
              <p className="view-fault view-fault-board" role="alert">
                {BOARD_FAULT_LINE}
              </p>
            }
          >
            <div className="group-layout-scaled">
              {groups.map((group) => (
                <CardView key={group.id} group={group} />
              ))}
            </div>
          </ViewBoundary>
        </div>
      </main>
      {children}
    </div>
  );
}
