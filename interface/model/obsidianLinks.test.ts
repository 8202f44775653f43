import { describe, expect, it } from "vitest";
import { buildRequest, obsidianUri, type ObsidianFields, type ObsidianRequest } from "./obsidianLinks";

const blank: ObsidianFields = { vaultName: "", selectedVaultId: "", noteName: "", captureText: "", searchText: "" };

describe("query values", () => {
  it.each([
    ["spaces as plus", "My Notes", "My+Notes"],
    ["the four kept marks and ASCII letters and digits", "aZ09*-._", "aZ09*-._"],
    ["other ASCII marks as upper-case percent bytes", "a/b?c&d=e+f~g!h'i(j)", "a%2Fb%3Fc%26d%3De%2Bf%7Eg%21h%27i%28j%29"],
    ["two-byte UTF-8", "Café", "Caf%C3%A9"],
    ["three-byte UTF-8 and the typographic quotes", "“Ideen” …", "%E2%80%9CIdeen%E2%80%9D+%E2%80%A6"],
    ["four-byte UTF-8", "🌙", "%F0%9F%8C%99"],
    ["line breaks and tabs", "a\nb\tc", "a%0Ab%09c"],
  ])("%s", (_case, value, encoded) => {
    expect(obsidianUri("open", [["vault", value]])).toBe(`obsidian://open?vault=${encoded}`);
  });
});

describe("building a request", () => {
  it.each<[string, ObsidianRequest, Partial<ObsidianFields>, string, string]>([
    ["open by trimmed name", "open", { vaultName: "  My Vault " }, "obsidian://open?vault=My+Vault", "Open Vault"],
    ["open by id over name", "open", { vaultName: "Notes", selectedVaultId: "8f3c2a1b" }, "obsidian://open?vault=8f3c2a1b", "Open Vault"],
    ["daily note", "daily", { vaultName: "Notes" }, "obsidian://daily?vault=Notes", "Daily Note"],
    [
      "new note with a blank name and blank capture",
      "new",
      { vaultName: "Notes", noteName: "   ", captureText: "  \n " },
      "obsidian://new?vault=Notes&name=Nestglow+Note",
      "New Note",
    ],
    [
      "new note with a trimmed name and capture, in key order",
      "new",
      { vaultName: "Notes", noteName: " Plan ", captureText: " Buy milk & eggs " },
      "obsidian://new?vault=Notes&name=Plan&content=Buy+milk+%26+eggs",
      "Capture Note",
    ],
    ["search with a blank query", "search", { vaultName: "Notes", searchText: "  " }, "obsidian://search?vault=Notes", "Search"],
    [
      "search with a trimmed query",
      "search",
      { selectedVaultId: "c0ffee", vaultName: "Zettel", searchText: " tag:#idea " },
      "obsidian://search?vault=c0ffee&query=tag%3A%23idea",
      "Search",
    ],
  ])("%s", (_case, request, fields, uri, label) => {
    expect(buildRequest(request, { ...blank, ...fields })).toEqual({ uri, label });
  });
});
