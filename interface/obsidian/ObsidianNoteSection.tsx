import { searchConsentText } from "../model/obsidianStatus";
import type { AppState } from "../state/types";
import { CAPTURE_LIMIT, closeSearchConsent, openSearchConsent, setCaptureText, setNoteName, setSearchText } from "../state/obsidian";
import { useAppState, useStore } from "../state/store";
import { confirmSearch, sendObsidianRequest } from "./obsidianActions";

const selectNotes = ({ view }: AppState) => {
  const { noteName, captureText, searchText, vaultName } = view.obsidian;
  return { noteName, captureText, searchText, vaultName, consentOpen: view.popups.obsidianSearchConsent };
};

/** Creating a note (empty or with a captured thought) and searching the vault, behind a permission check. */
export function ObsidianNoteSection() {
  const store = useStore();
  const { noteName, captureText, searchText, vaultName, consentOpen } = useAppState(selectNotes);

  return (
    <>
      <label className="obsidian-field">
        <span>New Note Name</span>
        <input type="text" value={noteName} onChange={(event) => store.update((state) => setNoteName(state, event.currentTarget.value))} />
      </label>
      <label className="obsidian-field obsidian-capture-field">
        <span>Capture A Thought (Optional)</span>
        <textarea
          rows={3}
          maxLength={CAPTURE_LIMIT}
          placeholder="Write something for Obsidian. Nestglow sends it only when you choose Create Note."
          value={captureText}
          onChange={(event) => store.update((state) => setCaptureText(state, event.currentTarget.value))}
        />
      </label>
      <button type="button" className="obsidian-button obsidian-primary-action" onClick={() => sendObsidianRequest(store, "new")}>
        {captureText.trim() ? "Capture Note In Obsidian" : "Create Empty Note In Obsidian"}
      </button>
      <div className="obsidian-search-row">
        <input
          type="search"
          placeholder="Search Your Vault"
          aria-label="Search Obsidian Vault"
          value={searchText}
          onChange={(event) => store.update((state) => setSearchText(state, event.currentTarget.value))}
        />
        <button type="button" className="obsidian-button" onClick={() => store.update(openSearchConsent)}>
          Search
        </button>
      </div>
      <p className="obsidian-permission-note">
        Uploads Are Not Connected. Selecting Search Will Ask For Permission Before Opening Obsidian’s Own Search.
      </p>
      {consentOpen && (
        <div className="obsidian-search-consent" role="dialog" aria-label="Confirm Obsidian Search Permission">
          <strong>Permission Check</strong>
          <p>{searchConsentText(vaultName)}</p>
          <div className="obsidian-search-consent-actions">
            <button type="button" className="obsidian-button" onClick={() => store.update(closeSearchConsent)}>
              Cancel
            </button>
            <button type="button" className="obsidian-button obsidian-button-strong" onClick={() => confirmSearch(store)}>
              Open Obsidian Search
            </button>
          </div>
        </div>
      )}
    </>
  );
}
