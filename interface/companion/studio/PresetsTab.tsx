import { COMPANION_PRESETS } from "../../model/companion";
import type { CompanionSettings } from "../../model/records";
import { choosePreset } from "../../state/companionStudio";
import { useStore } from "../../state/store";

/** The four presets; the one the record came from is marked "Active". */
export function PresetsTab({ settings }: { settings: CompanionSettings }) {
  const store = useStore();
  return (
    <section className="companion-editor-section" aria-label="Presets">
      <p className="companion-editor-line">Choose A Starting Companion.</p>
      <div className="companion-preset-list">
        {COMPANION_PRESETS.map((preset) => {
          const active = preset.presetId === settings.presetId;
          return (
            <button
              key={preset.presetId}
              type="button"
              className={active ? "companion-preset is-active" : "companion-preset"}
              aria-pressed={active}
              onClick={() => store.update((state) => choosePreset(state, preset.presetId))}
            >
              <span className={`preset-orb preset-${preset.palette}`} aria-hidden="true">
                ✦
              </span>
              <span className="companion-preset-text">
                <strong>{preset.title}</strong>
                <small>{preset.description}</small>
              </span>
              {active && <span className="companion-preset-mark">Active</span>}
            </button>
          );
        })}
      </div>
    </section>
  );
}
