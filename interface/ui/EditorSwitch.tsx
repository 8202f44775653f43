import type { ReactNode } from "react";

export interface EditorSwitchProps {
  /** The switch's classes; the theme draws `editor-switch` and `safety-toggle`. */
  className?: string;
  checked: boolean;
  disabled?: boolean;
  title?: string;
  onChange(on: boolean): void;
  /** The label text, drawn before the check box. */
  children: ReactNode;
}

/** A labelled check box drawn as a switch: the label text, the check box, then the knob. */
export function EditorSwitch({ className = "editor-switch", checked, disabled = false, title, onChange, children }: EditorSwitchProps) {
  return (
    <label className={disabled ? `${className} is-disabled` : className} title={title}>
      {children}
      <input type="checkbox" checked={checked} disabled={disabled} onChange={(event) => onChange(event.currentTarget.checked)} />
      <span className="switch-knob" aria-hidden="true" />
    </label>
  );
}
