import type { ReactNode } from "react";
import type { SunoStep } from "../model/catalogue";
import type { SunoDraftKind } from "../model/sunoDrafts";
import { draftButtonLabel } from "../model/sunoStatus";
import { sunoKicker } from "../model/sunoSteps";
import type { AppState } from "../state/types";
import { goToSunoStep } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { startDraft } from "./sunoActions";

const selectInstrumental = ({ workspace }: AppState) => workspace.sunoWorkflow.instrumental;

/** A step's kicker, heading and description. */
export function StepIntro({ step, heading, description }: { step: SunoStep; heading: string; description: string }) {
  const instrumental = useAppState(selectInstrumental);
  return (
    <>
      <p className="suno-kicker">{sunoKicker(step, instrumental)}</p>
      <h3>{heading}</h3>
      <p className="suno-description">{description}</p>
    </>
  );
}

/** A label over its text field or text area. */
export function SunoField({ label, children }: { label: string; children: ReactNode }) {
  return (
    <label className="suno-field">
      <span>{label}</span>
      {children}
    </label>
  );
}

const selectDraftState = ({ workspace, view }: AppState) => ({
  busy: view.suno.busy,
  modelSelected: workspace.selectedLocalModel !== "",
});

/** A draft button: "Drafting…" and disabled while the studio is busy. */
export function DraftButton({ kind, disabled = false }: { kind: SunoDraftKind; disabled?: boolean }) {
  const store = useStore();
  const { busy, modelSelected } = useAppState(selectDraftState);
  return (
    <button type="button" className="suno-draft-button" disabled={busy || disabled} onClick={() => startDraft(store, kind)}>
      {draftButtonLabel(kind, busy, modelSelected)}
    </button>
  );
}

/** A button that goes to another step. */
export function StepButton({ to, children }: { to: SunoStep; children: ReactNode }) {
  const store = useStore();
  return (
    <button type="button" onClick={() => store.update((state) => goToSunoStep(state, to))}>
      {children}
    </button>
  );
}
