import { useMemo } from "react";
import { DISPLAY_MODES, offeredPresets } from "../../model/display";
import { applyResolutionPreset, pageDisplayContext, setDisplayMode } from "../../platform/displayModes";
import type { AppState } from "../../state/types";
import { displayReporter } from "../../state/display";
import { useAppState, useStore } from "../../state/store";

const selectDisplay = ({ view }: AppState) => view.display;

/** The profile panel's window and resolution controls: the display mode, the resolution preset and their status line. */
export function WindowControlsSection() {
  const store = useStore();
  const { mode, presetId, status } = useAppState(selectDisplay);
  const context = useMemo(() => pageDisplayContext(displayReporter(store)), [store]);
  const presets = offeredPresets({ width: window.screen.availWidth, height: window.screen.availHeight });

  return (
    <section className="profile-section window-controls display-controls" aria-label="Window And Resolution Controls">
      <h3 className="display-heading">Display Mode</h3>
      <div className="display-mode-row" role="group" aria-label="Display Mode">
        {DISPLAY_MODES.map((option) => (
          <button
            key={option.mode}
            type="button"
            role="menuitemradio"
            aria-checked={option.mode === mode}
            className={option.mode === mode ? "display-mode is-active" : "display-mode"}
            onClick={() => void setDisplayMode(option.mode, context)}
          >
            {option.label}
          </button>
        ))}
      </div>
      <label className="display-resolution">
        <span>Resolution</span>
        <select value={presetId} onChange={(event) => void applyResolutionPreset(event.target.value, context)}>
          {presets.map((preset) => (
            <option key={preset.id} value={preset.id}>
              {preset.label}
            </option>
          ))}
        </select>
      </label>
      <p className="display-status" role="status">
        {status}
      </p>
    </section>
  );
}
