import type { ComponentType } from "react";
import type { AppState, LayoutTab as LayoutTabId } from "../../state/types";
import { closeLayoutPanel, showLayoutTab, toggleLayoutPanelDetached } from "../../state/layoutPanel";
import { useAppState, useStore } from "../../state/store";
import { BackupsTab } from "./BackupsTab";
import { DesktopsTab } from "./DesktopsTab";
import { TabBar } from "../../ui/TabBar";
import { LayoutTab } from "./LayoutTab";
import { MoodsTab } from "./MoodsTab";
import { SafetyTab } from "./SafetyTab";
import { useLayoutPanelDrag } from "./useLayoutPanelDrag";

const TABS: readonly { id: LayoutTabId; label: string; view: ComponentType }[] = [
  { id: "layout", label: "Layout", view: LayoutTab },
  { id: "moods", label: "Moods", view: MoodsTab },
  { id: "desktops", label: "Desktops", view: DesktopsTab },
  { id: "backups", label: "Backups", view: BackupsTab },
  { id: "safety", label: "Safety", view: SafetyTab },
];

/** Room kept below the detached panel: it scrolls its content rather than reach past the window. */
const DETACHED_MARGIN = 12;

const selectPanel = ({ view }: AppState) => ({
  open: view.popups.layoutPanel,
  tab: view.layoutPanel.tab,
  detached: view.layoutPanel.detached,
  x: view.layoutPanel.corner.x,
  y: view.layoutPanel.corner.y,
});

/** The Edit Layout panel, attached below the top bar or detached at its corner. */
export function LayoutPanel() {
  const store = useStore();
  const panel = useAppState(selectPanel);
  const drag = useLayoutPanelDrag();
  if (!panel.open) return null;

  const current = TABS.find((tab) => tab.id === panel.tab) ?? TABS[0];
  const CurrentTab = current.view;

  const place = panel.detached ? { left: panel.x, top: panel.y, maxHeight: `calc(100vh - ${panel.y + DETACHED_MARGIN}px)` } : undefined;

  return (
    <section
      className={panel.detached ? "layout-panel is-detached" : "layout-panel"}
      aria-label="Edit Layout Options"
      data-popup-boundary=""
      style={place}
    >
      <header className="layout-panel-header" {...drag}>
        <span className="layout-panel-grip" aria-hidden="true">
          ⠿
        </span>
        <strong className="layout-panel-title">Edit Layout</strong>
        <span className="layout-panel-actions">
          <button type="button" onClick={() => store.update(toggleLayoutPanelDetached)}>
            {panel.detached ? "Attach To Header" : "Detach Panel"}
          </button>
          <button type="button" aria-label="Close Edit Layout" onClick={() => store.update(closeLayoutPanel)}>
            ×
          </button>
        </span>
      </header>
      <TabBar
        className="layout-tabs"
        label="Edit Layout Sections"
        tabs={TABS}
        current={current.id}
        onSelect={(id) => store.update((state) => showLayoutTab(state, id))}
      />
      <div className="layout-panel-body" role="tabpanel" aria-label={current.label}>
        <CurrentTab />
      </div>
    </section>
  );
}
