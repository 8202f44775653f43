import type { AppState } from "../state/types";
import { openAppSearch, openMoodScenes, openQuickSettings, toggleAppDrawer } from "../state/menus";
import { closeAllPopups } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { scrollToTop } from "./scrollToTop";

const selectDrawerOpen = ({ view }: AppState) => view.popups.appDrawer;

interface DockButtonProps {
  glyph: string;
  label: string;
  tooltip: string;
  className?: string;
  active?: boolean;
  /** Presses on it keep popups open. */
  boundary?: boolean;
  act(): void;
}

function DockButton({ glyph, label, tooltip, className, active = false, boundary = true, act }: DockButtonProps) {
  const classes = ["dock-item", className, active && "is-active"].filter(Boolean).join(" ");
  return (
    <button
      type="button"
      className={classes}
      aria-label={label}
      title={tooltip}
      data-popup-boundary={boundary ? "" : undefined}
      onClick={act}
    >
      <span className="dock-glyph" aria-hidden="true">
        {glyph}
      </span>
    </button>
  );
}

/** The dock at the foot of the window: home, app search, all apps, mood scenes and quick settings. */
export function Dock() {
  const store = useStore();
  const drawerOpen = useAppState(selectDrawerOpen);
  return (
    <nav className="dock" aria-label="Prototype Navigation">
      <DockButton
        glyph="⌂"
        label="Desktop Canvas"
        tooltip="Return To Desktop"
        active
        boundary={false}
        act={() => {
          store.update(closeAllPopups);
          scrollToTop();
        }}
      />
      <DockButton glyph="⌕" label="Search Apps" tooltip="Search Apps" act={() => store.update(openAppSearch)} />
      <DockButton
        glyph="▦"
        label="Open All Apps"
        tooltip="Open All Apps"
        className="dock-apps"
        active={drawerOpen}
        act={() => store.update(toggleAppDrawer)}
      />
      <DockButton glyph="◒" label="Open Mood Scenes" tooltip="Choose A Mood Scene" act={() => store.update(openMoodScenes)} />
      <span className="dock-divider" aria-hidden="true" />
      <DockButton glyph="☷" label="Quick Settings" tooltip="Open Quick Settings" act={() => store.update(openQuickSettings)} />
    </nav>
  );
}
