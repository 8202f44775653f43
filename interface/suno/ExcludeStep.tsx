import { isExcludeReady } from "../model/sunoSteps";
import type { AppState } from "../state/types";
import { editSunoWorkflow } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { DraftButton, StepButton, StepIntro, SunoField } from "./SunoStepParts";

const selectExclude = ({ workspace }: AppState) => ({
  excludeStyles: workspace.sunoWorkflow.excludeStyles,
  ready: isExcludeReady(workspace.sunoWorkflow),
});

export function ExcludeStep() {
  const store = useStore();
  const { excludeStyles, ready } = useAppState(selectExclude);
  return (
    <>
      <StepIntro
        step="exclude"
        heading={ready ? "Refine What You Do Not Want." : "Finish The Prerequisites First."}
        description={
          ready
            ? "Use this for unwanted instruments, production choices, or elements that do not fit the song."
            : "Exclude Styles unlocks when Style is complete and either Lyrics are complete or Instrumental is selected."
        }
      />
      <SunoField label="Exclude Styles">
        <textarea
          value={excludeStyles}
          disabled={!ready}
          placeholder="Unwanted elements, instruments, or production directions…"
          onChange={(event) => {
            const value = event.currentTarget.value;
            store.update((state) => editSunoWorkflow(state, { excludeStyles: value }));
          }}
        />
      </SunoField>
      <div className="suno-step-actions">
        <DraftButton kind="exclude" disabled={!ready} />
        <StepButton to="controls">Continue To Controls</StepButton>
      </div>
    </>
  );
}
