import type { ReactNode } from "react";

const STAR_MARK = (
  <span className="floating-panel-mark" aria-hidden="true">
    ✦
  </span>
);

/** A floating panel's title block: its mark (a star unless given), title and subtitle. */
export function PanelTitle({ title, subtitle, mark = STAR_MARK }: { title: string; subtitle: string; mark?: ReactNode }) {
  return (
    <div className="floating-panel-title">
      {mark}
      <span className="floating-panel-titles">
        <strong>{title}</strong>
        <small>{subtitle}</small>
      </span>
    </div>
  );
}
