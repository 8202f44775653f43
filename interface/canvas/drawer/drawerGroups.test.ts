import { describe, expect, it } from "vitest";
import { catalogueCounts, drawerGroups } from "./drawerGroups";

/** The drawer's lists as "{card}: {item}, {item}" lines. */
function listed(search: string, locale = "en-US"): string[] {
  return drawerGroups(search, locale).map(({ group, items }) => `${group.title}: ${items.map((item) => item.label).join(", ")}`);
}

describe("the app drawer's search", () => {
  it.each<[string, string, string, string[]]>([
    [
      "lab",
      "en-US",
      "finds the labs by their titles",
      ["Lyrics Lab: Draft Lyrics, Edit Lyrics, Instrumental", "NightCafe Lab: Generate, Gallery, Prompt Book"],
    ],
    ["calendar", "en-US", "finds Calendar on two cards", ["Focus Space: Calendar", "Connector Hub: Calendar"]],
    ["  CALENDAR ", "en-US", "trims and lower-cases the search", ["Focus Space: Calendar", "Connector Hub: Calendar"]],
    ["space ideas", "en-US", "matches across title and label", ["Focus Space: Ideas"]],
    ["zzz", "en-US", "finds nothing", []],
    ["ıdeas", "tr-TR", "lower-cases I to dotless ı in Turkish", ["Focus Space: Ideas"]],
    ["ıdeas", "en-US", "keeps I and ı apart elsewhere", []],
    ["CALENDAR", "C", "takes the default rules for a locale that is no language tag", ["Focus Space: Calendar", "Connector Hub: Calendar"]],
    ["CALENDAR", "", "takes the default rules for an empty locale", ["Focus Space: Calendar", "Connector Hub: Calendar"]],
  ])("%j (%s) %s", (search, locale, _case, lines) => {
    expect(listed(search, locale)).toEqual(lines);
  });

  it("lists every card in catalogue order for an empty search", () => {
    expect(drawerGroups("", "en-US").map(({ group }) => group.id)).toEqual([
      "focus",
      "creative",
      "tools",
      "social",
      "suno",
      "suno-lyrics",
      "suno-style",
      "suno-exclude",
      "suno-controls",
      "nightcafe",
      "connectors",
      "explore",
    ]);
  });

  it("counts 16 ready and 27 in-development items over the whole catalogue", () => {
    expect(catalogueCounts()).toEqual({ ready: 16, inDevelopment: 27 });
  });
});
