import { toneChoices, type EditableField } from "../../model/companion";
import type { CompanionSettings } from "../../model/records";
import { EditorSwitch } from "../../ui/EditorSwitch";
import { ChoiceList } from "../../ui/ChoiceList";
import { useCompanionEdit } from "./useCompanionEdit";

const USER_REQUEST_SWITCHES: readonly { field: EditableField & ("focusNudges" | "layoutHelper" | "popoutEnabled"); label: string }[] = [
  { field: "focusNudges", label: "Focus Nudges" },
  { field: "layoutHelper", label: "Layout Helper" },
  { field: "popoutEnabled", label: "Allow Pop-Out Companion" },
];

/** Conversation tone and the companion's switches; the mature choices show only in the mature mode. */
export function BehaviorTab({ settings, mature }: { settings: CompanionSettings; mature: boolean }) {
  const edit = useCompanionEdit();
  return (
    <section className="companion-editor-section" aria-label="Behavior">
      <ChoiceList
        label="Conversation Tone"
        choices={toneChoices(settings.tone, mature)}
        value={settings.tone}
        onChange={(tone) => edit("tone", tone)}
      />
      {mature && (
        <EditorSwitch checked={settings.matureLanguage === true} onChange={(on) => edit("matureLanguage", on)}>
          <span className="editor-switch-text">
            Allow Mature Language
            <small>Profanity And Adult Humor Only.</small>
          </span>
        </EditorSwitch>
      )}
      {USER_REQUEST_SWITCHES.map(({ field, label }) => (
        <EditorSwitch key={field} checked={settings[field] === true} onChange={(on) => edit(field, on)}>
          <span className="editor-switch-text">
            {label}
            <small>Only Acts After A User Request.</small>
          </span>
        </EditorSwitch>
      ))}
      <p className="companion-editor-note">Companions Never Receive Unattended File, Desktop, Or Account Control.</p>
    </section>
  );
}
