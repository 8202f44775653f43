import type { AppState } from "../state/types";
import { openLayoutPanel } from "../state/layoutPanel";
import { closeContextMenu } from "../state/menus";
import { openPanel, setPopups } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { useMenuKeys } from "./useMenuKeys";

const selectPoint = ({ view }: AppState) => view.popups.contextMenu;

type Entry = { label: string; change(state: AppState): AppState } | "separator";

const ENTRIES: readonly Entry[] = [
  { label: "Open", change: (state) => state },
  { label: "Edit Layout", change: (state) => openLayoutPanel(state) },
  { label: "Arrange Cards", change: (state) => openLayoutPanel(state, "layout") },
  { label: "Ask Moxi To Organize", change: (state) => openPanel(state, "companion") },
  "separator",
  { label: "Change Mood", change: (state) => setPopups(state, { moodMenu: true }) },
];

/** The canvas menu, its top-left corner at the pointer; presses inside stay inside. */
export function ContextMenu() {
  const store = useStore();
  const point = useAppState(selectPoint);
  const { menuProps } = useMenuKeys(point !== null, { focusMenuOnOpen: true });
  if (point === null) return null;

  return (
    <div
      className="context-menu"
      role="menu"
      aria-label="Nestglow Menu"
      style={{ left: point.x, top: point.y }}
      data-popup-boundary=""
      onPointerDown={(event) => event.stopPropagation()}
      {...menuProps}
    >
      <p className="context-menu-title" aria-hidden="true">
        Nestglow Menu
      </p>
      {ENTRIES.map((entry, index) =>
        entry === "separator" ? (
          <div key={`separator-${index}`} className="context-menu-separator" role="separator" />
        ) : (
          <button
            key={entry.label}
            type="button"
            role="menuitem"
            className="context-menu-entry"
            onClick={() => store.update((state) => closeContextMenu(entry.change(state)))}
          >
            {entry.label}
          </button>
        ),
      )}
    </div>
  );
}
