import type { AppState, LayoutTab } from "../../state/types";
import { openLayoutPanel } from "../../state/layoutPanel";
import { closeProfilePanel, toggleProfilePanel } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { useFeatureParts } from "../featureParts";
import { useMenuKeys } from "../useMenuKeys";
import { WindowControlsSection } from "./WindowControlsSection";

const selectOpen = ({ view }: AppState) => view.popups.profilePanel;

/** The profile button and its panel: summary, the window and update places, and the profile entries. */
export function ProfileMenu() {
  const store = useStore();
  const { UpdateSection } = useFeatureParts();
  const open = useAppState(selectOpen);
  const toggle = () => store.update(toggleProfilePanel);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });

  const close = () => store.update(closeProfilePanel);
  const openTab = (tab: LayoutTab) => store.update((state) => closeProfilePanel(openLayoutPanel(state, tab)));
  const entry = (label: string, act: () => void) => (
    <button type="button" role="menuitem" className="profile-entry" onClick={act}>
      {label}
    </button>
  );

  return (
    <div className="profile-menu" data-popup-boundary="">
      <button type="button" className="profile-button" aria-label="Open Profile Menu" onClick={toggle} {...triggerProps}>
        JD
      </button>
      {open && (
        <div className="profile-panel" role="menu" aria-label="Profile" {...menuProps}>
          <div className="profile-summary">
            <span className="profile-avatar" aria-hidden="true">
              JD
            </span>
            <span className="profile-summary-text">
              <strong>Your Nestglow</strong>
              <span>Local Prototype Workspace</span>
            </span>
          </div>
          <WindowControlsSection />
          <UpdateSection />
          {entry("Profile & Appearance", close)}
          {entry("Privacy & Safety", () => openTab("safety"))}
          {entry("Backup & Restore", () => openTab("backups"))}
          {entry("Account & Cloud Sync", close)}
          <div className="profile-divider" role="separator" />
          {entry("Sign Out (Prototype)", close)}
        </div>
      )}
    </div>
  );
}
