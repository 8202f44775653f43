import { nextMenuIndex } from "./menuKeys";
import { useCallback, useEffect, useRef, type CSSProperties, type KeyboardEvent, type PointerEvent } from "react";
import { ACCENT_COLORS, PANEL_ACCENTS, type PanelId } from "../model/catalogue";
import type { AppState } from "../state/types";
import { resetPanelPosition, setPanelAccent, toggleCustomizer } from "../state/floatingPanels";
import { useAppState, useStore } from "../state/store";

/** The header button that opens and closes the panel's customizer. */
export function PanelCustomizeButton({ panel, open }: { panel: PanelId; open: boolean }) {
  const store = useStore();
  return (
    <button
      type="button"
      className="panel-customize-trigger"
      aria-label={`Customize ${panel} panel`}
      aria-haspopup="menu"
      aria-expanded={open}
      onClick={() => store.update((state) => toggleCustomizer(state, panel))}
    >
      ⚙
    </button>
  );
}

const MENU_ITEMS = '[role^="menuitem"]';

/** Arrow keys, Home and End move the focus among the menu's entries. */
function moveFocus(event: KeyboardEvent<HTMLElement>): void {
  const items = [...event.currentTarget.querySelectorAll<HTMLElement>(MENU_ITEMS)];
  const next = nextMenuIndex(event.key, items.indexOf(document.activeElement as HTMLElement), items.length, "both");
  if (next === null) return;
  event.preventDefault();
  items[next].focus();
}

/** The panel's accent choices and "Reset Panel Position"; neither closes it. */
export function PanelCustomizer({ panel }: { panel: PanelId }) {
  const store = useStore();
  const menu = useRef<HTMLDivElement>(null);
  const selectAccent = useCallback(({ workspace }: AppState) => workspace.floatingPanelAccents[panel], [panel]);
  const current = useAppState(selectAccent);

  useEffect(() => {
    const entry =
      menu.current?.querySelector<HTMLElement>(`${MENU_ITEMS}.is-active`) ?? menu.current?.querySelector<HTMLElement>(MENU_ITEMS);
    entry?.focus();
  }, []);

  const keepPress = (event: PointerEvent) => event.stopPropagation();

  return (
    <div
      className="floating-panel-customizer"
      role="menu"
      aria-label="Panel Accent"
      ref={menu}
      onPointerDown={keepPress}
      onKeyDown={moveFocus}
    >
      <p className="floating-panel-customizer-heading">Panel Accent</p>
      <div className="panel-accent-options" role="group" aria-label="Panel Accent">
        {PANEL_ACCENTS.map((accent) => (
          <button
            key={accent}
            type="button"
            role="menuitemradio"
            aria-checked={current === accent}
            className={current === accent ? "panel-accent-swatch is-active" : "panel-accent-swatch"}
            style={{ "--accent-color": ACCENT_COLORS[accent] } as CSSProperties}
            title={`${accent} accent`}
            aria-label={`Use ${accent} accent`}
            onClick={() => store.update((state) => setPanelAccent(state, panel, accent))}
          />
        ))}
      </div>
      <button
        type="button"
        role="menuitem"
        className="floating-panel-reset"
        onClick={() => store.update((state) => resetPanelPosition(state, panel))}
      >
        Reset Panel Position
      </button>
    </div>
  );
}
