import { choicesWith } from "../model/companion";

export interface ChoiceListProps {
  className?: string;
  label: string;
  choices: readonly string[];
  /** The stored value; one the choices lack is listed after them so it stays shown and selected. */
  value: unknown;
  onChange(value: string): void;
}

/** A labelled drop-down list of texts. */
export function ChoiceList({ className = "editor-field", label, choices, value, onChange }: ChoiceListProps) {
  const shown = choicesWith(choices, value);
  return (
    <label className={className}>
      <span className="editor-field-label">{label}</span>
      <select value={typeof value === "string" ? value : ""} onChange={(event) => onChange(event.currentTarget.value)}>
        {typeof value !== "string" && <option value="" disabled hidden />}
        {shown.map((choice) => (
          <option key={choice} value={choice}>
            {choice}
          </option>
        ))}
      </select>
    </label>
  );
}
