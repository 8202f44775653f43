// The vaults Obsidian's own registry lists, as the host's vault discovery answers them, and how the
// connector picks one of them.

import { isRecord } from "./storedValues";

export interface VaultRecord {
  id: string;
  name: string;
}

/** The host's answer as vault records; entries without a text id and name are left out. */
export function readVaultList(answer: unknown): VaultRecord[] {
  if (!Array.isArray(answer)) throw new Error("Vault Discovery Gave No List.");
  return answer.flatMap((entry) =>
    isRecord(entry) && typeof entry.id === "string" && typeof entry.name === "string" ? [{ id: entry.id, name: entry.name }] : [],
  );
}

/**
 * The vault to select from a non-empty discovery result: the first, in the result's order, whose id
 * is the selected id or whose name is the trimmed vault name; else the first of all.
 */
export function matchFoundVault(found: readonly VaultRecord[], selectedVaultId: string, vaultName: string): VaultRecord {
  const name = vaultName.trim();
  return found.find((vault) => (selectedVaultId !== "" && vault.id === selectedVaultId) || vault.name === name) ?? found[0];
}

/** The id a typed vault name stands for: the found vault with exactly that name, else none (""). */
export function idForTypedName(found: readonly VaultRecord[], typed: string): string {
  return found.find((vault) => vault.name === typed)?.id ?? "";
}
