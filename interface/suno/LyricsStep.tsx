import type { AppState } from "../state/types";
import { editSunoWorkflow } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { DraftButton, StepButton, StepIntro, SunoField } from "./SunoStepParts";

const selectLyrics = ({ workspace }: AppState) => workspace.sunoWorkflow.lyrics;

export function LyricsStep() {
  const store = useStore();
  const lyrics = useAppState(selectLyrics);
  return (
    <>
      <StepIntro
        step="lyrics"
        heading="Write Or Draft Original Lyrics."
        description="Use your own words, edit the draft freely, and only paste what you want into Suno."
      />
      <SunoField label="Lyrics">
        <textarea
          className="suno-lyrics-area"
          value={lyrics}
          placeholder="Write lyrics or create a starter draft from your brief…"
          onChange={(event) => {
            const value = event.currentTarget.value;
            store.update((state) => editSunoWorkflow(state, { lyrics: value }));
          }}
        />
      </SunoField>
      <div className="suno-step-actions">
        <DraftButton kind="lyrics" />
        <StepButton to="style">Continue To Style</StepButton>
      </div>
    </>
  );
}
