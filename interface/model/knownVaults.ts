// The vault names the Obsidian connector has used, most recent first, kept in the device store.

export const KNOWN_VAULTS_KEY = "nestglow-obsidian-vaults-v1";

/** How many names are kept when the list is written. */
export const KNOWN_VAULTS_LIMIT = 12;

/**
 * The list after using `name`: the trimmed name first, any other entry exactly equal to it (letter
 * case included) dropped, the first twelve kept. A blank name, or a name already first in a list
 * within the limit, gives back the same list.
 */
export function rememberVault(known: readonly string[], name: string): readonly string[] {
  const trimmed = name.trim();
  if (!trimmed) return known;
  if (known[0] === trimmed && known.length <= KNOWN_VAULTS_LIMIT && known.indexOf(trimmed, 1) < 0) return known;
  return [trimmed, ...known.filter((entry) => entry !== trimmed)].slice(0, KNOWN_VAULTS_LIMIT);
}

/** The stored list: its text entries in order; a missing, unreadable or non-list value gives none. */
export function parseKnownVaults(text: string | null): string[] {
  if (text === null) return [];
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return [];
  }
  return Array.isArray(value) ? value.filter((entry): entry is string => typeof entry === "string") : [];
}
