import type { AppState } from "../state/types";
import { editSunoWorkflow, setInstrumental, SUNO_TITLE_LIMIT } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { StepButton, StepIntro, SunoField } from "./SunoStepParts";

const selectBrief = ({ workspace }: AppState) => {
  const { title, brief, instrumental } = workspace.sunoWorkflow;
  return { title, brief, instrumental };
};

export function BriefStep() {
  const store = useStore();
  const { title, brief, instrumental } = useAppState(selectBrief);
  return (
    <>
      <StepIntro
        step="brief"
        heading="Give The Song A Clear Starting Point."
        description="This stays in Nestglow until you choose to copy it. It does not sign in to or submit anything to Suno."
      />
      <SunoField label="Project Title">
        <input
          type="text"
          value={title}
          maxLength={SUNO_TITLE_LIMIT}
          placeholder="Name This Song Idea"
          onChange={(event) => {
            const value = event.currentTarget.value;
            store.update((state) => editSunoWorkflow(state, { title: value }));
          }}
        />
      </SunoField>
      <SunoField label="Song Description">
        <textarea
          value={brief}
          placeholder="Mood, story, energy, subject, and any musical intent…"
          onChange={(event) => {
            const value = event.currentTarget.value;
            store.update((state) => editSunoWorkflow(state, { brief: value }));
          }}
        />
      </SunoField>
      <label className="suno-instrumental-toggle">
        <span className="suno-instrumental-text">
          Instrumental
          <small>{instrumental ? "The Lyrics Step Is Removed When This Is On." : "Lyrics Are Included In This Workflow."}</small>
        </span>
        <input
          type="checkbox"
          checked={instrumental}
          onChange={(event) => {
            const on = event.currentTarget.checked;
            store.update((state) => setInstrumental(state, on));
          }}
        />
        <span className="switch-knob" aria-hidden="true" />
      </label>
      <div className="suno-step-actions">
        {instrumental ? (
          <StepButton to="style">Continue To Style</StepButton>
        ) : (
          <>
            <StepButton to="lyrics">Continue To Lyrics</StepButton>
            <StepButton to="style">Skip To Style</StepButton>
          </>
        )}
      </div>
    </>
  );
}
