import { memo } from "react";
import type { VaultRecord } from "../model/vaultDiscovery";
import type { AppState } from "../state/types";
import { chooseFoundVault, typeVaultName } from "../state/obsidian";
import { useAppState, useStore } from "../state/store";
import { chooseVaultFolder, findMyVaults, openVaultManager, sendObsidianRequest, updateRemembering } from "./obsidianActions";

const selectVaults = ({ view }: AppState) => {
  const { vaultName, selectedVaultId, foundVaults, knownVaults } = view.obsidian;
  return { vaultName, selectedVaultId, foundVaults, knownVaults };
};

/**
 * One option per found vault, shown by name and chosen by id. Drawn again only when the list itself
 * changes: a registry may list thousands of vaults, and typing a vault name or choosing one must not
 * go through all of them again.
 */
const FoundVaultOptions = memo(function FoundVaultOptions({ vaults }: { vaults: readonly VaultRecord[] }) {
  return vaults.map((vault) => (
    <option key={vault.id} value={vault.id}>
      {vault.name}
    </option>
  ));
});

/** Finding, choosing and naming the vault, and the two requests that need nothing but the vault. */
export function ObsidianVaultSection() {
  const store = useStore();
  const { vaultName, selectedVaultId, foundVaults, knownVaults } = useAppState(selectVaults);
  const selectedFound = foundVaults.some((vault) => vault.id === selectedVaultId);

  return (
    <>
      <section className="obsidian-vault-discovery" aria-label="Obsidian Vault Discovery">
        <div className="obsidian-vault-discovery-text">
          <strong>Find Existing Vaults</strong>
          <small>Reads Obsidian’s local vault registry only. No notes are opened, indexed, or uploaded.</small>
        </div>
        <button type="button" className="obsidian-button" onClick={() => void findMyVaults(store)}>
          Find My Vaults
        </button>
      </section>
      {foundVaults.length > 0 && (
        <label className="obsidian-field">
          <span>Vaults Found In Obsidian</span>
          <select
            className="obsidian-found-vaults"
            value={selectedFound ? selectedVaultId : ""}
            onChange={(event) => updateRemembering(store, (state) => chooseFoundVault(state, event.currentTarget.value))}
          >
            {!selectedFound && <option value="" disabled hidden />}
            <FoundVaultOptions vaults={foundVaults} />
          </select>
        </label>
      )}
      <label className="obsidian-field">
        <span>Known Vaults</span>
        <input
          type="text"
          list="obsidian-vault-options"
          placeholder="Choose A Vault Or Enter Its Name"
          value={vaultName}
          onChange={(event) => store.update((state) => typeVaultName(state, event.currentTarget.value))}
        />
        <datalist id="obsidian-vault-options" className="obsidian-vault-options">
          {knownVaults.map((name) => (
            <option key={name} value={name} />
          ))}
        </datalist>
      </label>
      <div className="obsidian-vault-tools">
        <button type="button" className="obsidian-button obsidian-vault-picker" onClick={() => void chooseVaultFolder(store)}>
          Choose Vault Folder
        </button>
        <button type="button" className="obsidian-button obsidian-vault-manager" onClick={() => openVaultManager(store)}>
          Manage Vaults In Obsidian
        </button>
      </div>
      <div className="obsidian-action-grid">
        <button type="button" className="obsidian-button" onClick={() => sendObsidianRequest(store, "open")}>
          Open Vault
        </button>
        <button type="button" className="obsidian-button" onClick={() => sendObsidianRequest(store, "daily")}>
          Daily Note
        </button>
      </div>
    </>
  );
}
