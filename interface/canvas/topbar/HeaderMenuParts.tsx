import type { ComponentPropsWithRef, ReactNode } from "react";

interface HeaderTriggerProps extends ComponentPropsWithRef<"button"> {
  /** The small label before the name ("Desktop", "Mood"). */
  caption: string;
  name: string | undefined;
  /** Drawn before the caption (the mood swatch). */
  lead?: ReactNode;
}

/** A top-bar trigger that names the current choice and opens its menu. */
export function HeaderTrigger({ caption, name, lead, className, ...button }: HeaderTriggerProps) {
  return (
    <button type="button" className={className ? `header-trigger ${className}` : "header-trigger"} {...button}>
      {lead}
      <span className="header-trigger-label">{caption}</span>
      <strong className="header-trigger-name">{name}</strong>
      <span className="header-trigger-chevron" aria-hidden="true">
        ⌄
      </span>
    </button>
  );
}

/** One choice in a header menu, marked with "✓" while it is the current one. */
export function HeaderMenuRow({ current, choose, children }: { current: boolean; choose(): void; children: ReactNode }) {
  return (
    <button
      type="button"
      role="menuitemradio"
      aria-checked={current}
      className={current ? "header-menu-row is-active" : "header-menu-row"}
      onClick={choose}
    >
      {children}
      {current && (
        <span className="header-menu-mark" aria-hidden="true">
          ✓
        </span>
      )}
    </button>
  );
}
