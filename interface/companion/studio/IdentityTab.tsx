import { COMPANION_SPECIES, NAME_MAX_LENGTH, STATUS_MAX_LENGTH } from "../../model/companion";
import type { CompanionSettings } from "../../model/records";
import { ChoiceList } from "../../ui/ChoiceList";
import { useCompanionEdit } from "./useCompanionEdit";

function shownText(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** Name, species and status line. The length limits bind typing only: a longer stored text stays as it is. */
export function IdentityTab({ settings }: { settings: CompanionSettings }) {
  const edit = useCompanionEdit();
  return (
    <section className="companion-editor-section" aria-label="Identity">
      <label className="editor-field">
        <span className="editor-field-label">Name</span>
        <input
          type="text"
          value={shownText(settings.name)}
          maxLength={NAME_MAX_LENGTH}
          onChange={(event) => edit("name", event.currentTarget.value)}
        />
      </label>
      <ChoiceList label="Species" choices={COMPANION_SPECIES} value={settings.species} onChange={(species) => edit("species", species)} />
      <label className="editor-field">
        <span className="editor-field-label">Status Message</span>
        <input
          type="text"
          value={shownText(settings.status)}
          maxLength={STATUS_MAX_LENGTH}
          onChange={(event) => edit("status", event.currentTarget.value)}
        />
      </label>
    </section>
  );
}
