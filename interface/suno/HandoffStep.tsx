import { sunoCopyPacket } from "../model/sunoPacket";
import type { AppState } from "../state/types";
import { useAppState, useStore } from "../state/store";
import { copyPacket } from "./sunoActions";
import { StepButton, StepIntro } from "./SunoStepParts";

const selectPacket = ({ workspace }: AppState) => sunoCopyPacket(workspace.sunoWorkflow);

export function HandoffStep() {
  const store = useStore();
  const packet = useAppState(selectPacket);
  return (
    <>
      <StepIntro
        step="handoff"
        heading="Take Your Work To Suno Manually."
        description="Nestglow does not log in, access your profile, upload, or create a song. Copy the packet below, then paste the pieces you want into Suno Custom mode."
      />
      <textarea className="suno-handoff-preview" aria-label="Suno Copy Packet" value={packet} readOnly />
      <div className="suno-step-actions">
        <button type="button" className="suno-copy-button" onClick={() => copyPacket(store)}>
          Copy Workflow Packet
        </button>
        <StepButton to="brief">Back To Brief</StepButton>
      </div>
    </>
  );
}
