import { COMPANION_PALETTES, IDLE_MOTIONS, presencePercent, SCALE_RANGE, shownScale } from "../../model/companion";
import type { CompanionSettings } from "../../model/records";
import { EditorSwitch } from "../../ui/EditorSwitch";
import { ChoiceList } from "../../ui/ChoiceList";
import { useCompanionEdit } from "./useCompanionEdit";

/** Palette, presence (the figure's scale), idle motion and the star accessory. */
export function StyleTab({ settings }: { settings: CompanionSettings }) {
  const edit = useCompanionEdit();
  const scale = shownScale(settings.scale);
  return (
    <section className="companion-editor-section" aria-label="Style">
      <p className="editor-field-label">Palette</p>
      <div className="palette-picker">
        {COMPANION_PALETTES.map((palette) => {
          const active = palette === settings.palette;
          return (
            <button
              key={palette}
              type="button"
              className={active ? `palette-${palette} is-active` : `palette-${palette}`}
              aria-label={`${palette} Palette`}
              aria-pressed={active}
              onClick={() => edit("palette", palette)}
            />
          );
        })}
      </div>
      <label className="editor-field">
        <span className="editor-field-label">
          Presence <output>{presencePercent(scale)}</output>
        </span>
        <input
          type="range"
          min={SCALE_RANGE.min}
          max={SCALE_RANGE.max}
          step={SCALE_RANGE.step}
          value={scale}
          onChange={(event) => edit("scale", Number(event.currentTarget.value))}
        />
      </label>
      <ChoiceList label="Idle Motion" choices={IDLE_MOTIONS} value={settings.idle} onChange={(idle) => edit("idle", idle)} />
      <EditorSwitch checked={settings.accessory === true} onChange={(on) => edit("accessory", on)}>
        <span className="editor-switch-text">Star Accessory</span>
      </EditorSwitch>
    </section>
  );
}
