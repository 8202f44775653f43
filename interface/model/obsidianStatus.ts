// The Obsidian status line's texts.

export const OBSIDIAN_STATUS = {
  first: "Choose A Vault To Begin. Nestglow Does Not Read It In This First Version.",
  noPicker: "This Browser Cannot Pick A Vault Folder. Enter The Vault Name Shown In Obsidian Instead.",
  folderCancelled: "Vault Selection Was Cancelled.",
  looking: "Looking For Vaults Registered In Obsidian…",
  noneFound: "No Registered Vaults Were Found. Create Or Open A Vault In Obsidian, Then Try Again.",
  discoveryUnavailable:
    "Automatic Vault Discovery Runs In The Installed Nestglow App. In This Browser Preview, Choose A Folder Or Enter The Vault Name From Obsidian.",
  vaultNeeded: "Choose Or Enter A Vault Name First.",
  vaultManager: "Opened Obsidian’s Vault Manager. Choose A Vault There, Then Select Or Enter Its Name Here.",
  launched: "Sent An Open Request To Obsidian.",
} as const;

/** Added to the status line when the known vault names could not be written to the device store. */
export const KNOWN_VAULTS_UNSAVED = "This Vault Name Could Not Be Saved On This Device.";

export function foundStatus(count: number): string {
  return `Found ${count} Vault${count === 1 ? "" : "s"} Through Obsidian’s Local Vault Registry. Nestglow Read Names And IDs Only.`;
}

export function folderChosenStatus(name: string): string {
  return `Selected “${name}”. Nestglow Has Not Read Any Notes.`;
}

export function foundVaultChosenStatus(name: string): string {
  return `Selected “${name}”. Nestglow Knows Its Obsidian Vault ID But Has Not Read Any Notes.`;
}

export function sentStatus(label: string): string {
  return `Sent The ${label} Request To Obsidian.`;
}

/** The search permission dialog's text; the vault name is shown as typed. */
export function searchConsentText(vaultName: string): string {
  return `Continue To Let Obsidian Search “${vaultName}” Using Its Official App Link. Nestglow Will Not Read, Index, Store, Or Upload Note Content.`;
}
