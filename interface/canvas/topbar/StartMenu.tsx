import type { AppState } from "../../state/types";
import { openDesktop } from "../../state/desktops";
import { startFocusSession } from "../../state/focus";
import { openLayoutPanel } from "../../state/layoutPanel";
import { closeStartMenu, toggleStartMenu } from "../../state/menus";
import { openPanel } from "../../state/popups";
import { saveWorkspaceNow } from "../../state/saveWorkspace";
import { useAppState, useStore } from "../../state/store";
import { useFeatureParts } from "../featureParts";
import { useMenuKeys } from "../useMenuKeys";
import { companionName, popoutAllowed } from "../../model/topBarEntries";

const selectStartMenu = ({ workspace, view }: AppState) => ({
  open: view.popups.startMenu,
  companion: workspace.companionSettings,
  name: companionName(workspace.companionSettings),
  status: view.workspaceStatus,
  popoutAllowed: popoutAllowed(workspace.companionSettings),
  focusRunning: workspace.focusSession.active === true,
});

interface StartEntry {
  label: string;
  disabled?: boolean;
  act(): void;
}

/** The companion figure's button and the start menu it opens. */
export function StartMenu() {
  const store = useStore();
  const { CompanionFigure } = useFeatureParts();
  const { open, companion, name, status, popoutAllowed, focusRunning } = useAppState(selectStartMenu);
  const toggle = () => store.update(toggleStartMenu);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });

  const run = (change: (state: AppState) => AppState) => store.update((state) => closeStartMenu(change(state)));
  const entries: StartEntry[] = [
    { label: "Open Companion Studio", act: () => run((state) => openPanel(state, "studio")) },
    { label: "Pop Out Companion", disabled: !popoutAllowed, act: () => run((state) => openPanel(state, "companion")) },
    { label: "Open Moxi Library", act: () => run((state) => openPanel(state, "library")) },
    { label: "Arrange This Desktop", act: () => run((state) => openLayoutPanel(state)) },
    {
      label: focusRunning ? "Focus Session Running" : "Start Focus Session",
      act: () => run((state) => startFocusSession(state, Date.now())),
    },
    {
      label: "Save Workspace Now",
      act: () => {
        saveWorkspaceNow(store);
        run((state) => state);
      },
    },
    { label: "Open Game Lounge", act: () => run((state) => openDesktop(state, "desktop-3")) },
  ];

  return (
    <div className="start-menu" data-popup-boundary="">
      <button
        type="button"
        className={open ? "moxi-start-trigger is-active" : "moxi-start-trigger"}
        aria-label="Open Moxi Start Menu"
        onClick={toggle}
        {...triggerProps}
      >
        <CompanionFigure settings={companion} />
      </button>
      {open && (
        <div className="moxi-start-panel" role="menu" aria-label={`${name} Start`} {...menuProps}>
          <div className="start-menu-heading">
            <span className="status-dot" aria-hidden="true" />
            <span className="start-menu-heading-text">
              <strong>{name} Start</strong>
              <span className="workspace-status" role="status">
                {status}
              </span>
            </span>
          </div>
          {entries.map((entry) => (
            <button
              key={entry.label}
              type="button"
              role="menuitem"
              className="start-menu-entry"
              disabled={entry.disabled}
              onClick={entry.act}
            >
              {entry.label}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
