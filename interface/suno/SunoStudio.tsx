import type { ComponentType } from "react";
import { FloatingPanel } from "../ui/FloatingPanel";
import { OutsideLink } from "../ui/OutsideLink";
import { PanelTitle } from "../ui/PanelTitle";
import type { SunoStep } from "../model/catalogue";
import { OUTSIDE_LINKS } from "../model/outsideLinks";
import { shownSunoSteps, SUNO_TAB_LABELS } from "../model/sunoSteps";
import { Icon } from "../theme/Icon";
import type { AppState } from "../state/types";
import { closeSunoStudio, goToSunoStep } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { BriefStep } from "./BriefStep";
import { ControlsStep } from "./ControlsStep";
import { ExcludeStep } from "./ExcludeStep";
import { HandoffStep } from "./HandoffStep";
import { LockerStep } from "./LockerStep";
import { LyricsStep } from "./LyricsStep";
import { StyleStep } from "./StyleStep";

/** Each step's content; the Music Locker step draws its own. */
const STEP_VIEWS: Readonly<Record<SunoStep, ComponentType>> = {
  brief: BriefStep,
  lyrics: LyricsStep,
  style: StyleStep,
  exclude: ExcludeStep,
  controls: ControlsStep,
  handoff: HandoffStep,
  assets: LockerStep,
};

const selectSunoStudio = ({ workspace, view }: AppState) => ({
  step: view.suno.step,
  status: view.suno.status,
  instrumental: workspace.sunoWorkflow.instrumental,
});

function StepTabs({ step, instrumental }: { step: SunoStep; instrumental: boolean }) {
  const store = useStore();
  return (
    <nav className="suno-workbench-tabs" aria-label="Suno Workflow Steps">
      {shownSunoSteps(instrumental).map((id) => (
        <button
          key={id}
          type="button"
          className={id === step ? "is-active" : undefined}
          aria-current={id === step ? "step" : undefined}
          onClick={() => store.update((state) => goToSunoStep(state, id))}
        >
          {SUNO_TAB_LABELS[id]}
        </button>
      ))}
    </nav>
  );
}

/** The Suno Studio: a song project prepared step by step, then copied by hand into Suno. */
export function SunoStudio() {
  const store = useStore();
  const { step, status, instrumental } = useAppState(selectSunoStudio);
  const Step = STEP_VIEWS[step];
  return (
    <FloatingPanel
      id="suno"
      className="suno-workbench"
      label="Suno Studio Workflow"
      headerClassName="suno-workbench-header"
      header={
        <PanelTitle
          title="Suno Studio"
          subtitle="Local Prompt Workflow - Copy & Paste Into Suno"
          mark={
            <span className="floating-panel-mark">
              <Icon name="music" />
            </span>
          }
        />
      }
      actions={
        <button type="button" aria-label="Close Suno Studio" onClick={() => store.update(closeSunoStudio)}>
          ×
        </button>
      }
    >
      <StepTabs step={step} instrumental={instrumental} />
      <div className="suno-workbench-body" data-step={step}>
        <Step />
      </div>
      <p className="suno-workbench-status">
        <span className="suno-status-dot" aria-hidden="true" />
        <span role="status">{status}</span>
      </p>
      <footer className="suno-workbench-footer">
        <OutsideLink href={OUTSIDE_LINKS.sunoCustomWorkflow}>Suno Custom Workflow ↗</OutsideLink>
        <OutsideLink href={OUTSIDE_LINKS.sunoCreativeSliders}>Suno Creative Sliders ↗</OutsideLink>
      </footer>
    </FloatingPanel>
  );
}
