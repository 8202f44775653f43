import { describe, expect, it } from "vitest";
import { idForTypedName, matchFoundVault, readVaultList } from "./vaultDiscovery";

const found = [
  { id: "a1", name: "archive" },
  { id: "n1", name: "Notes" },
  { id: "z1", name: "Zettel" },
];

describe("choosing from a discovery result", () => {
  it.each([
    ["the selected id", "z1", "", "z1"],
    ["the trimmed vault name", "", "  Notes ", "n1"],
    ["the first when neither matches", "gone", "Elsewhere", "a1"],
    ["an id match and a name match: the earlier in the result", "z1", "Notes", "n1"],
    ["a name match differing in case does not match", "", "notes", "a1"],
  ])("%s", (_case, selectedId, vaultName, expected) => {
    expect(matchFoundVault(found, selectedId, vaultName).id).toBe(expected);
  });

  it.each([
    ["an exact name selects its id", "Notes", "n1"],
    ["one letter changed selects none", "Notez", ""],
    ["spaces around the name select none", " Notes", ""],
  ])("typing: %s", (_case, typed, expected) => {
    expect(idForTypedName(found, typed)).toBe(expected);
  });
});

describe("reading the host's answer", () => {
  it("keeps records with a text id and name, in order", () => {
    expect(readVaultList([{ id: "a", name: "A", path: "/x" }, { id: 2, name: "B" }, null, { id: "c", name: "C" }])).toEqual([
      { id: "a", name: "A" },
      { id: "c", name: "C" },
    ]);
  });

  it("refuses an answer that is not a list", () => {
    expect(() => readVaultList({ vaults: [] })).toThrow();
  });
});
