import type { AppState } from "../state/types";
import { editSunoWorkflow } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { DraftButton, StepButton, StepIntro, SunoField } from "./SunoStepParts";

const selectStyle = ({ workspace }: AppState) => workspace.sunoWorkflow.style;

export function StyleStep() {
  const store = useStore();
  const style = useAppState(selectStyle);
  return (
    <>
      <StepIntro
        step="style"
        heading="Describe The Sound Without Naming Artists."
        description="Focus on genre, instruments, tempo, vocal character, arrangement, and mix choices."
      />
      <SunoField label="Style Of Music">
        <textarea
          value={style}
          placeholder="Example: Warm analog synths, halftime drums, intimate vocal, evolving cinematic arrangement…"
          onChange={(event) => {
            const value = event.currentTarget.value;
            store.update((state) => editSunoWorkflow(state, { style: value }));
          }}
        />
      </SunoField>
      <div className="suno-step-actions">
        <DraftButton kind="style" />
        <StepButton to="exclude">Continue To Exclude</StepButton>
      </div>
    </>
  );
}
