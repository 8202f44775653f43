import type { AppState } from "../../state/appState";
import { DESKTOP_LABEL_MAX, DESKTOP_SUBTITLE_MAX, createDesktop, openDesktop, renameDesktop } from "../../state/desktops";
import { shallowEqual } from "../../state/equality";
import { toggleDesktopMenu } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { useMenuKeys } from "../useMenuKeys";
import { desktopEntries, type DesktopEntry } from "./entries";

const selectOpen = ({ view }: AppState) => view.popups.desktopMenu;
const selectEntries = ({ workspace }: AppState) => desktopEntries(workspace.desktopOptions, workspace.desktopId);
const sameDesktopEntries = (a: DesktopEntry[], b: DesktopEntry[]) =>
  a.length === b.length && a.every((entry, index) => shallowEqual(entry, b[index]));

/** Edits the current desktop's name and purpose; every keystroke is stored. */
function QuickEditor({ current }: { current: DesktopEntry }) {
  const store = useStore();
  return (
    <div className="desktop-quick-editor">
      <label className="quick-editor-field">
        <span>Desktop Name</span>
        <input
          type="text"
          aria-label="Desktop Name"
          maxLength={DESKTOP_LABEL_MAX}
          value={current.label}
          onChange={(event) => {
            const label = event.target.value;
            store.update((state) => renameDesktop(state, { label }));
          }}
        />
      </label>
      <label className="quick-editor-field">
        <span>Purpose</span>
        <input
          type="text"
          aria-label="Desktop Purpose"
          maxLength={DESKTOP_SUBTITLE_MAX}
          value={current.subtitle}
          onChange={(event) => {
            const subtitle = event.target.value;
            store.update((state) => renameDesktop(state, { subtitle }));
          }}
        />
      </label>
      <button type="button" className="quick-editor-create" onClick={() => store.update((state) => createDesktop(state, Date.now()))}>
        + Create Desktop
      </button>
    </div>
  );
}

/** The desktop switcher: its trigger names the current desktop; the menu lists them all. */
export function DesktopMenu() {
  const store = useStore();
  const open = useAppState(selectOpen);
  const entries = useAppState(selectEntries, sameDesktopEntries);
  const toggle = () => store.update(toggleDesktopMenu);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });
  const current = entries.find((entry) => entry.current);

  return (
    <div className="desktop-menu" data-popup-boundary="">
      <button type="button" className="header-trigger" onClick={toggle} {...triggerProps}>
        <span className="header-trigger-label">Desktop</span>
        <strong className="header-trigger-name">{current?.label}</strong>
        <span className="header-trigger-chevron" aria-hidden="true">
          ⌄
        </span>
      </button>
      {open && (
        <div className="header-menu desktop-options" {...menuProps}>
          <div role="menu" aria-label="Desktops" className="desktop-option-list">
            {entries.map((entry) => (
              <button
                key={entry.id}
                type="button"
                role="menuitemradio"
                aria-checked={entry.current}
                className={entry.current ? "header-menu-row is-active" : "header-menu-row"}
                onClick={() => store.update((state) => openDesktop(state, entry.id))}
              >
                <span className="desktop-option-text">
                  <strong>{entry.label}</strong>
                  <small>{entry.subtitle}</small>
                </span>
                {entry.current && (
                  <span className="header-menu-mark" aria-hidden="true">
                    ✓
                  </span>
                )}
              </button>
            ))}
          </div>
          {current && <QuickEditor current={current} />}
        </div>
      )}
    </div>
  );
}
