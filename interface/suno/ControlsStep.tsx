import type { AppState } from "../state/types";
import { editSunoWorkflow } from "../state/suno";
import { useAppState, useStore } from "../state/store";
import { StepButton, StepIntro } from "./SunoStepParts";

interface RangeFieldProps {
  label: string;
  value: number;
  low: string;
  high: string;
  onChange(value: number): void;
}

/** A slider from 0 to 100 in whole steps, its value shown as a percentage over the two ends' names. */
function RangeField({ label, value, low, high, onChange }: RangeFieldProps) {
  return (
    <label className="suno-range-field">
      <span className="suno-range-heading">
        <span>{label}</span>
        <strong>{value}%</strong>
      </span>
      <input type="range" min={0} max={100} step={1} value={value} onChange={(event) => onChange(Number(event.currentTarget.value))} />
      <span className="suno-range-ends">
        <small>{low}</small>
        <small>{high}</small>
      </span>
    </label>
  );
}

const selectControls = ({ workspace }: AppState) => ({
  weirdness: workspace.sunoWorkflow.weirdness,
  styleInfluence: workspace.sunoWorkflow.styleInfluence,
});

export function ControlsStep() {
  const store = useStore();
  const { weirdness, styleInfluence } = useAppState(selectControls);
  return (
    <>
      <StepIntro
        step="controls"
        heading="Tune The Generation Intent."
        description="These values are saved with your local project packet for manual entry in Suno."
      />
      <RangeField
        label="Weirdness"
        value={weirdness}
        low="Safe"
        high="Chaos"
        onChange={(value) => store.update((state) => editSunoWorkflow(state, { weirdness: value }))}
      />
      <RangeField
        label="Style Influence"
        value={styleInfluence}
        low="Loose"
        high="Strong"
        onChange={(value) => store.update((state) => editSunoWorkflow(state, { styleInfluence: value }))}
      />
      <div className="suno-step-actions">
        <StepButton to="handoff">Review Copy Packet</StepButton>
      </div>
    </>
  );
}
