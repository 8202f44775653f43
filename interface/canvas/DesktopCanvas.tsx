import { type CSSProperties, type PointerEvent, type ReactNode } from "react";
import { DEFAULT_POSITIONS, DEFAULT_SIZES, groupById } from "../model/catalogue";
import { closeAllPopups, moveCard, type AppState, type LocalModelState } from "./appState";
import { isStacked, measureDrawnBoard } from "./board";
import { CardView } from "./CardView";
import { LOCATION_ANCHORS, layoutScale, placeAtPosition, shownGroups, type LocationAnchor } from "./geometry";
import { useStore } from "./store";

/** Marks an element (and everything in it) as a popup boundary: presses inside close no popups. */
export const POPUP_BOUNDARY_SELECTOR = "[data-popup-boundary]";

function LocationPicker(props: { title: string; localModelState: LocalModelState; onPlace(anchor: LocationAnchor): void }) {
  const { title, localModelState, onPlace } = props;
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

/**
 * The full-window canvas: ambient layers, the content column and the board with the current
 * desktop's cards. `children` are the chrome drawn over the canvas (top bar, panels, dock).
 */
export function DesktopCanvas({ state, children }: { state: AppState; children?: ReactNode }) {
  const store = useStore();
  const { workspace, view } = state;
  const groups = shownGroups(workspace.desktopOptions, workspace.desktopId, workspace.hiddenGroupIds);
  const selectedTitle = groupById(view.selectedGroupId)?.title ?? "Group";
  const stacked = isStacked(view.windowSize);

  function pressCanvas(event: PointerEvent<HTMLDivElement>): void {
    const target = event.target as Element;
    if (target.closest(POPUP_BOUNDARY_SELECTOR)) return;
    store.update(closeAllPopups);
  }

  function placeSelected(anchor: LocationAnchor): void {
    const { selectedGroupId, windowSize } = store.getState().view;
    const drawn = measureDrawnBoard(windowSize);
    const card = drawn?.cards.find((candidate) => candidate.id === selectedGroupId);
    if (!drawn || !card) return;
    const position = placeAtPosition(anchor, card, drawn.size);
    store.update((current) => moveCard(current, selectedGroupId, position));
  }

  const rootClass = [
    "desktop-canvas",
    workspace.desktopScrollable ? "is-scrollable" : "is-screen-fit",
    `placement-${workspace.mode}`,
    `mood-${workspace.moodId}`,
  ].join(" ");

  const snapGuide = workspace.mode === "grid" && view.dragging;
  const boardStyle = {
    "--layout-zoom": layoutScale(workspace.desktopScrollable, view.windowSize.height, workspace.layoutZoom),
    "--grid-x": `${view.snapGuide.x}px`,
    "--grid-y": `${view.snapGuide.y}px`,
  } as CSSProperties;

  return (
    <div className={rootClass} onPointerDown={pressCanvas}>
      <div className="ambient ambient-one" aria-hidden="true" />
      <div className="ambient ambient-two" aria-hidden="true" />
      <div className="canvas-grain" aria-hidden="true" />
      <main className="canvas-content" id="top">
        {workspace.mode === "location" && (
          <LocationPicker title={selectedTitle} localModelState={view.localModelState} onPlace={placeSelected} />
        )}
        <div className={snapGuide ? "group-layout is-snap-guide" : "group-layout"} style={boardStyle}>
          <div className="group-layout-scaled">
            {groups.map((group) => {
              const selected = view.selectedGroupId === group.id;
              return (
                <CardView
                  key={group.id}
                  group={group}
                  position={workspace.positions[group.id] ?? DEFAULT_POSITIONS[group.id]}
                  size={workspace.sizes[group.id] ?? DEFAULT_SIZES[group.id]}
                  collapsed={workspace.collapsedGroups[group.id] === true}
                  selected={selected}
                  resizing={view.resizingGroupId === group.id}
                  menuOpen={view.openCardMenuId === group.id}
                  magnetized={view.dragging && selected && (view.magnet.horizontal || view.magnet.vertical)}
                  mode={workspace.mode}
                  settings={workspace.groupSettings[group.id]}
                  cardUiScale={workspace.cardUiScale}
                  stacked={stacked}
                />
              );
            })}
          </div>
        </div>
      </main>
      {children}
    </div>
  );
}
