import { FloatingPanel } from "../ui/FloatingPanel";
import { PanelTitle } from "../ui/PanelTitle";
import { companionName, popoutAllowed } from "../model/topBarEntries";
import type { AppState } from "../state/types";
import { openLibraryBeside, setCompanionDrawer } from "../state/companionPopout";
import { closePanel } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { Icon } from "../theme/Icon";
import { ChatDrawer } from "./ChatDrawer";
import { CompanionFigure } from "./CompanionFigure";

const selectPopout = ({ workspace, view }: AppState) => ({
  shown: popoutAllowed(workspace.companionSettings),
  settings: workspace.companionSettings,
  name: companionName(workspace.companionSettings),
  drawerOpen: view.companion.drawerOpen,
});

/** The companion's living environment in a floating panel, with its Chat & Tools drawer. */
export function CompanionPopout() {
  const store = useStore();
  const { shown, settings, name, drawerOpen } = useAppState(selectPopout);
  if (!shown) return null;

  const openDrawer = () => store.update((state) => setCompanionDrawer(state, true));
  const drawerAction = drawerOpen ? "Close" : "Open";

  return (
    <FloatingPanel
      id="companion"
      className={drawerOpen ? "companion-popout is-drawer-open" : "companion-popout"}
      label={`${name} Companion`}
      headerClassName="companion-popout-drag-tab"
      header={<PanelTitle title={`${name} Companion`} subtitle="Living Environment · Drag To Move" />}
      actions={
        <>
          <button
            type="button"
            className="companion-drawer-toggle"
            aria-label={`${drawerAction} Chat And Companion Tools`}
            aria-expanded={drawerOpen}
            onClick={() => store.update((state) => setCompanionDrawer(state, !drawerOpen))}
          >
            <Icon name="message" />
          </button>
          <button
            type="button"
            className="companion-close"
            aria-label="Close Companion"
            onClick={() => store.update((state) => closePanel(state, "companion"))}
          >
            ×
          </button>
        </>
      }
    >
      <div className="companion-popout-body">
        <section className="companion-living-environment" aria-label={`${name}'s Living Environment`}>
          <span className="companion-environment-glow" />
          <p className="companion-space-kicker">Companion Space</p>
          <h2>{name}'s Living Environment</h2>
          <p className="companion-space-note">A calm place for your companion to idle, focus, and wait for your next request.</p>
          <div className="companion-habitat">
            <span className="companion-habitat-window" aria-hidden="true">
              <span />
              <span />
              <span />
            </span>
            <span className="companion-habitat-shelf" aria-hidden="true">
              <span />
              <span />
              <span />
            </span>
            <CompanionFigure settings={settings} />
          </div>
          <p className="companion-presence">
            <span className="status-dot" aria-hidden="true" />
            {name} Is Here · {String(settings.idle)}
          </p>
          <div className="companion-living-actions">
            <button type="button" onClick={openDrawer}>
              <Icon name="message" />
              Chat
            </button>
            <button type="button" onClick={openDrawer}>
              <Icon name="calendar" />
              Focus
            </button>
            <button type="button" onClick={() => store.update(openLibraryBeside)}>
              <Icon name="library" />
              Library
            </button>
          </div>
        </section>
        <ChatDrawer open={drawerOpen} name={name} />
      </div>
    </FloatingPanel>
  );
}
