import { describe, expect, it } from "vitest";
import { KNOWN_VAULTS_LIMIT, parseKnownVaults, rememberVault } from "./knownVaults";

describe("remembering a vault name", () => {
  it.each<[string, string[], string, string[]]>([
    ["a new name goes first", ["B", "C"], "A", ["A", "B", "C"]],
    ["a known name moves to the front", ["B", "C", "A"], "A", ["A", "B", "C"]],
    ["the name is trimmed", ["B"], "  A  ", ["A", "B"]],
    ["letter case makes a different name", ["notes"], "Notes", ["Notes", "notes"]],
    ["repeats of the name are all dropped", ["A", "B", "A"], "A", ["A", "B"]],
  ])("%s", (_case, known, name, expected) => {
    expect(rememberVault(known, name)).toEqual(expected);
  });

  it("a blank name, or the name already first, leaves the same list", () => {
    const known = ["A", "B"];
    expect(rememberVault(known, "  ")).toBe(known);
    expect(rememberVault(known, " A")).toBe(known);
  });

  it("a thirteenth distinct name pushes the oldest out; using a known name brings it to the front", () => {
    const twelve = Array.from({ length: KNOWN_VAULTS_LIMIT }, (_, index) => `Vault ${12 - index}`);
    const thirteen = rememberVault(twelve, "Vault 13");
    expect(thirteen).toHaveLength(12);
    expect(thirteen[0]).toBe("Vault 13");
    expect(thirteen).not.toContain("Vault 1");
    expect(rememberVault(thirteen, "Vault 5").slice(0, 2)).toEqual(["Vault 5", "Vault 13"]);
  });
});

describe("loading the known names", () => {
  it.each<[string, string | null, string[]]>([
    ["missing", null, []],
    ["not JSON", "[oops", []],
    ["not a list", '{"0":"A"}', []],
    ["non-text entries dropped", '["A", 3, null, {"n":1}, "B", ["C"]]', ["A", "B"]],
    [
      "more than twelve kept as stored",
      JSON.stringify(Array.from({ length: 14 }, (_, i) => `V${i}`)),
      Array.from({ length: 14 }, (_, i) => `V${i}`),
    ],
  ])("%s", (_case, text, expected) => {
    expect(parseKnownVaults(text)).toEqual(expected);
  });
});
