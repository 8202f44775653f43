import { EditorSwitch } from "../../ui/EditorSwitch";
import { ChoiceList } from "../../ui/ChoiceList";
import type { AppState } from "../../state/types";
import { chooseMaturePersonality, MATURE_PERSONALITIES, setExperienceMode, toggleMatureLock } from "../../state/experience";
import { useAppState, useStore } from "../../state/store";
import { NoteLine } from "./CuratorNote";

const selectSafety = ({ workspace }: AppState) => ({
  mature: workspace.experienceMode === "mature",
  personality: workspace.maturePersonality,
  locked: workspace.matureModeDisabled === true,
});

/** The tone setting with its mature option, the personality, the per-device lock and the guardrails. */
export function SafetyTab() {
  const store = useStore();
  const { mature, personality, locked } = useAppState(selectSafety);
  return (
    <section className="curator-section safety-section" aria-label="Content And Safety Settings">
      <p className="curator-kicker">Safety &amp; Security</p>
      <h3 className="curator-heading">Choose The Tone. Keep The Guardrails.</h3>
      <p className="allowed-topic" role="status">
        <span className="allowed-topic-mark" aria-hidden="true">
          ✓
        </span>
        <span className="allowed-topic-text">
          <strong>Cannabis References Are Allowed</strong>
          <small>
            Discussion, education, culture, organization, and creative references stay open regardless of local cannabis-use laws. If a
            selected model has a limit, Nestglow should say so plainly—not silently block the topic. Regulated purchases, delivery, and
            other real-world transactions remain separate.
          </small>
        </span>
      </p>
      <EditorSwitch
        className="safety-toggle"
        checked={mature}
        disabled={locked}
        onChange={(on) => store.update((state) => setExperienceMode(state, on ? "mature" : "sfw"))}
      >
        <span className="safety-toggle-text">
          <strong>Mature / NSFW Tone (18+)</strong>
          <small>Optional Profanity, Sarcasm, And Adult Humor.</small>
        </span>
      </EditorSwitch>
      {mature && (
        <ChoiceList
          className="personality-picker"
          label="Personality"
          choices={MATURE_PERSONALITIES}
          value={personality}
          onChange={(chosen) => store.update((state) => chooseMaturePersonality(state, chosen))}
        />
      )}
      <button type="button" className="safety-disable" onClick={() => store.update(toggleMatureLock)}>
        {locked ? "Allow Mature Tone On This Device" : "Disable Mature Tone On This Device"}
      </button>
      <p className="safety-warning">
        <strong>Warning:</strong> Mature Tone May Include Offensive Language Or Mature Humor. It Is Never Permission For Slurs, Hate,
        Harassment, Exploitation, Or Illegal Activities. Safety Rules And Illegal-Activity Restrictions Stay Active In Every Mode.
      </p>
      <NoteLine text="For family controls, a production build should pair this setting with Windows Family Safety, a device account, or a server-validated passkey—not browser-only storage." />
    </section>
  );
}
