import type { AppState } from "../../state/types";
import { DESKTOP_LABEL_MAX, DESKTOP_SUBTITLE_MAX, createDesktop, openDesktop, renameDesktop } from "../../state/desktops";
import { sameRows } from "../../state/equality";
import { toggleDesktopMenu } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { useMenuKeys } from "../useMenuKeys";
import { desktopEntries, type DesktopEntry } from "../../model/topBarEntries";
import { HeaderMenuRow, HeaderTrigger } from "./HeaderMenuParts";

const selectOpen = ({ view }: AppState) => view.popups.desktopMenu;
const selectEntries = ({ workspace }: AppState) => desktopEntries(workspace.desktopOptions, workspace.desktopId);

interface FieldProps {
  caption: string;
  label: string;
  maxLength: number;
  value: string;
  store(text: string): void;
}

function QuickEditorField({ caption, label, maxLength, value, store }: FieldProps) {
  return (
    <label className="quick-editor-field">
      <span>{caption}</span>
      <input type="text" aria-label={label} maxLength={maxLength} value={value} onChange={(event) => store(event.target.value)} />
    </label>
  );
}

/** Edits the current desktop's name and purpose; every keystroke is stored. */
function QuickEditor({ current }: { current: DesktopEntry }) {
  const store = useStore();
  return (
    <div className="desktop-quick-editor">
      <QuickEditorField
        caption="Desktop Name"
        label="Desktop Name"
        maxLength={DESKTOP_LABEL_MAX}
        value={current.label}
        store={(label) => store.update((state) => renameDesktop(state, { label }))}
      />
      <QuickEditorField
        caption="Purpose"
        label="Desktop Purpose"
        maxLength={DESKTOP_SUBTITLE_MAX}
        value={current.subtitle}
        store={(subtitle) => store.update((state) => renameDesktop(state, { subtitle }))}
      />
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
  const entries = useAppState(selectEntries, sameRows);
  const toggle = () => store.update(toggleDesktopMenu);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });
  const current = entries.find((entry) => entry.current);

  return (
    <div className="desktop-menu" data-popup-boundary="">
      <HeaderTrigger caption="Desktop" name={current?.label} onClick={toggle} {...triggerProps} />
      {open && (
        <div className="header-menu desktop-options" {...menuProps}>
          <div role="menu" aria-label="Desktops" className="desktop-option-list">
            {entries.map((entry) => (
              <HeaderMenuRow key={entry.id} current={entry.current} choose={() => store.update((state) => openDesktop(state, entry.id))}>
                <span className="desktop-option-text">
                  <strong>{entry.label}</strong>
                  <small>{entry.subtitle}</small>
                </span>
              </HeaderMenuRow>
            ))}
          </div>
          {current && <QuickEditor current={current} />}
        </div>
      )}
    </div>
  );
}
