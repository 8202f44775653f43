import type { ComponentType } from "react";
import { SnapshotRefusal } from "../ui/SnapshotRefusal";
import { FloatingPanel } from "../ui/FloatingPanel";
import { PanelTitle } from "../ui/PanelTitle";
import { TabBar } from "../ui/TabBar";
import type { CompanionSettings } from "../model/records";
import type { AppState, CompanionStudioTab } from "../state/types";
import { resetCompanionSettings, saveCompanionToSnapshot, showCompanionStudioTab } from "../state/companionStudio";
import { setExperienceMode } from "../state/experience";
import { closePanel } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { EditorSwitch } from "../ui/EditorSwitch";
import { BehaviorTab } from "./studio/BehaviorTab";
import { IdentityTab } from "./studio/IdentityTab";
import { PresetsTab } from "./studio/PresetsTab";
import { StyleTab } from "./studio/StyleTab";

interface TabProps {
  settings: CompanionSettings;
  mature: boolean;
}

const TABS: readonly { id: CompanionStudioTab; label: string; view: ComponentType<TabProps> }[] = [
  { id: "presets", label: "Presets", view: PresetsTab },
  { id: "identity", label: "Identity", view: IdentityTab },
  { id: "style", label: "Style", view: StyleTab },
  { id: "behavior", label: "Behavior", view: BehaviorTab },
];

const selectCompanionStudio = ({ workspace, view }: AppState) => ({
  tab: view.companionStudio.tab,
  settings: workspace.companionSettings,
  mature: workspace.experienceMode === "mature",
  locked: workspace.matureModeDisabled === true,
});

/** The Companion Studio: presets, identity, style and behavior of the companion, and the mature tone switch. */
export function CompanionStudio() {
  const store = useStore();
  const { tab, settings, mature, locked } = useAppState(selectCompanionStudio);
  const current = TABS.find((entry) => entry.id === tab) ?? TABS[0];
  const CurrentTab = current.view;

  return (
    <FloatingPanel
      id="studio"
      className={mature ? "companion-editor mature-active" : "companion-editor"}
      label="Companion Studio"
      headerClassName="companion-editor-header"
      actionsClassName="studio-header-actions"
      header={<PanelTitle title="Companion Studio" subtitle="Personalize Moxi" />}
      actions={
        <>
          <EditorSwitch
            className="editor-switch studio-mature-toggle"
            title="Enable Mature Tone"
            checked={mature}
            disabled={locked}
            onChange={(on) => store.update((state) => setExperienceMode(state, on ? "mature" : "sfw"))}
          >
            <span className="editor-switch-text">18+</span>
          </EditorSwitch>
          <button type="button" aria-label="Close Companion Studio" onClick={() => store.update((state) => closePanel(state, "studio"))}>
            ×
          </button>
        </>
      }
    >
      <TabBar
        className="companion-editor-tabs"
        label="Companion Studio Sections"
        tabs={TABS}
        current={current.id}
        onSelect={(id) => store.update((state) => showCompanionStudioTab(state, id))}
      />
      <div className="companion-editor-body" role="tabpanel" aria-label={current.label}>
        <CurrentTab settings={settings} mature={mature} />
      </div>
      <SnapshotRefusal place="studio" />
      <footer className="companion-editor-footer">
        <button type="button" onClick={() => store.update(resetCompanionSettings)}>
          Reset To Moxi
        </button>
        <button type="button" className="is-primary" onClick={() => saveCompanionToSnapshot(store)}>
          Save Companion To Snapshot
        </button>
      </footer>
    </FloatingPanel>
  );
}
