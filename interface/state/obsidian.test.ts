import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import {
  applyDiscovery,
  applyFolderChoice,
  chooseFoundVault,
  closeObsidianPanel,
  noteKnownVaultsUnsaved,
  openSearchConsent,
  prepareRequest,
  toggleObsidianAbout,
  typeVaultName,
} from "./obsidian";
import { closeAllPopups, openPanel } from "./popups";

const windowSize = { width: 1440, height: 900 };
const found = [
  { id: "a1", name: "archive" },
  { id: "n1", name: "Notes" },
];

function freshState(knownVaults: string[] = []): AppState {
  return { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "", [], knownVaults) };
}

const sentUri = (state: AppState) => prepareRequest(state, "open").built?.uri;

describe("discovery", () => {
  it("selects the first vault, remembers it and counts the vaults", () => {
    const next = applyDiscovery(freshState(["Old"]), found).view.obsidian;
    expect(next).toMatchObject({ selectedVaultId: "a1", vaultName: "archive", knownVaults: ["archive", "Old"] });
    expect(next.status).toBe("Found 2 Vaults Through Obsidian’s Local Vault Registry. Nestglow Read Names And IDs Only.");
    expect(applyDiscovery(freshState(), [found[1]]).view.obsidian.status).toMatch(/^Found 1 Vault Through/);
  });

  it("a second discovery that finds nothing hides the list but keeps the chosen id", () => {
    const chosen = chooseFoundVault(applyDiscovery(freshState(), found), "n1");
    expect(chosen.view.obsidian.status).toBe("Selected “Notes”. Nestglow Knows Its Obsidian Vault ID But Has Not Read Any Notes.");
    const empty = applyDiscovery(chosen, []);
    expect(empty.view.obsidian).toMatchObject({ foundVaults: [], selectedVaultId: "n1", vaultName: "Notes" });
    expect(empty.view.obsidian.status).toBe("No Registered Vaults Were Found. Create Or Open A Vault In Obsidian, Then Try Again.");
    expect(sentUri(empty)).toBe("obsidian://open?vault=n1");
  });

  it("typing the exact found name selects its id; one letter changed sends the name", () => {
    const discovered = applyDiscovery(freshState(), found);
    expect(sentUri(typeVaultName(discovered, "Notes"))).toBe("obsidian://open?vault=n1");
    const changed = typeVaultName(discovered, "Notez");
    expect(changed.view.obsidian.selectedVaultId).toBe("");
    expect(sentUri(changed)).toBe("obsidian://open?vault=Notez");
    expect(changed.view.obsidian.knownVaults).toEqual(["archive"]);
  });
});

describe("folders and requests", () => {
  it("a chosen folder clears the selected id, so its name is sent", () => {
    const folder = applyFolderChoice(applyDiscovery(freshState(), found), "Garden");
    expect(folder.view.obsidian).toMatchObject({
      selectedVaultId: "",
      vaultName: "Garden",
      status: "Selected “Garden”. Nestglow Has Not Read Any Notes.",
    });
    expect(sentUri(folder)).toBe("obsidian://open?vault=Garden");
  });

  it("a request without a vault sends nothing and asks for one", () => {
    const { state, built } = prepareRequest(typeVaultName(freshState(), "   "), "daily");
    expect(built).toBeNull();
    expect(state.view.obsidian.status).toBe("Choose Or Enter A Vault Name First.");
  });

  it("a vault typed with spaces is sent and remembered trimmed", () => {
    const { state, built } = prepareRequest(typeVaultName(freshState(["Work"]), "  Home  "), "daily");
    expect(built?.uri).toBe("obsidian://daily?vault=Home");
    expect(state.view.obsidian).toMatchObject({
      knownVaults: ["Home", "Work"],
      status: "Sent The Daily Note Request To Obsidian.",
      vaultName: "  Home  ",
    });
  });

  it("an unsaved known list adds its note to what the status already says", () => {
    const { state } = prepareRequest(typeVaultName(freshState(), "Home"), "open");
    expect(noteKnownVaultsUnsaved(state).view.obsidian.status).toBe(
      "Sent The Open Vault Request To Obsidian. This Vault Name Could Not Be Saved On This Device.",
    );
  });
});

describe("the panel's popups", () => {
  it("the search permission dialog opens only with a vault named", () => {
    expect(openSearchConsent(freshState()).view.popups.obsidianSearchConsent).toBe(false);
    expect(openSearchConsent(typeVaultName(freshState(), " X ")).view.popups.obsidianSearchConsent).toBe(true);
  });

  it.each([
    ["closing every popup", closeAllPopups],
    ["the panel's close button", closeObsidianPanel],
  ])("%s closes the panel, its support note and its dialog but keeps the fields", (_case, close) => {
    const open = openSearchConsent(toggleObsidianAbout(typeVaultName(openPanel(freshState(), "obsidian"), "Home")));
    const closed = close(open);
    expect(closed.view.panels.obsidian).toBe(false);
    expect(closed.view.popups).toMatchObject({ obsidianAbout: false, obsidianSearchConsent: false });
    expect(closed.view.obsidian.vaultName).toBe("Home");
  });
});
