import type { CSSProperties } from "react";
import type { CompanionSettings } from "../model/records";

/** The idle motion's class suffix: the idle name in lower case, spaces as hyphens. */
export function idleSlug(idle: string): string {
  return idle.toLowerCase().replaceAll(" ", "-");
}

/** The companion drawn from its settings; the theme gives each palette, idle motion and scale its look. */
export function CompanionFigure({ settings }: { settings: CompanionSettings }) {
  const { palette, idle, scale, name, status, accessory } = settings;
  const style = { "--companion-scale": scale } as CSSProperties;
  return (
    <aside
      className={`companion companion-${palette} companion-idle-${idleSlug(String(idle))}`}
      style={style}
      aria-label={`${name} Companion`}
    >
      <span className="companion-glow" />
      <span className="moxi" aria-hidden="true">
        <span className="ear ear-left" />
        <span className="ear ear-right" />
        <span className="moxi-face">
          <span className="moxi-eye" />
          <span className="moxi-eye" />
          <span className="moxi-mouth" />
        </span>
        <span className="moxi-body" />
        {accessory && <span className="companion-accessory">✦</span>}
      </span>
      <span className="companion-label">
        <span className="status-dot" />
        {status}
      </span>
    </aside>
  );
}
