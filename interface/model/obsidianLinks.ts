// The addresses of the requests sent to Obsidian through its own URI scheme. Query values are
// written by the application/x-www-form-urlencoded rules: a space as "+", ASCII letters, digits
// and "*-._" as they are, every other character as the upper-case percent bytes of its UTF-8 form.

export type ObsidianRequest = "open" | "daily" | "new" | "search";

/** The fields a request is built from, as the connector holds them. */
export interface ObsidianFields {
  vaultName: string;
  selectedVaultId: string;
  noteName: string;
  captureText: string;
  searchText: string;
}

/** A built request: its address and the name the status line gives it. */
export interface BuiltRequest {
  uri: string;
  label: string;
}

export const DEFAULT_NOTE_NAME = "Nestglow Note";

/** Launching Obsidian from its tile, and its vault manager: bare addresses without a query. */
export const OBSIDIAN_LAUNCH_URI = "obsidian://open";
export const OBSIDIAN_VAULT_MANAGER_URI = "obsidian://choose-vault";

/** `obsidian://{action}?{query}` with the pairs serialised in the order given. */
export function obsidianUri(action: string, pairs: readonly (readonly [string, string])[]): string {
  return `obsidian://${action}?${new URLSearchParams(pairs.map(([key, value]) => [key, value])).toString()}`;
}

/** The vault a request names: the id found by discovery when there is one, else the trimmed name. */
function vaultValue({ vaultName, selectedVaultId }: Pick<ObsidianFields, "vaultName" | "selectedVaultId">): string {
  return selectedVaultId || vaultName.trim();
}

/** The request's address and status name; the vault must already be known (a non-blank name). */
export function buildRequest(request: ObsidianRequest, fields: ObsidianFields): BuiltRequest {
  const vault: [string, string] = ["vault", vaultValue(fields)];
  switch (request) {
    case "open":
      return { uri: obsidianUri("open", [vault]), label: "Open Vault" };
    case "daily":
      return { uri: obsidianUri("daily", [vault]), label: "Daily Note" };
    case "new": {
      const name: [string, string] = ["name", fields.noteName.trim() || DEFAULT_NOTE_NAME];
      const content = fields.captureText.trim();
      return content
        ? { uri: obsidianUri("new", [vault, name, ["content", content]]), label: "Capture Note" }
        : { uri: obsidianUri("new", [vault, name]), label: "New Note" };
    }
    case "search": {
      const query = fields.searchText.trim();
      return { uri: obsidianUri("search", query ? [vault, ["query", query]] : [vault]), label: "Search" };
    }
  }
}
