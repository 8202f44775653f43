import { describe, expect, it } from "vitest";
import { BUILT_IN_DESKTOPS, BUILT_IN_MOODS, type Desktop, type Mood } from "./catalogue";
import { defaultCompanionSettings } from "./records";
import { companionName, desktopEntries, moodEntries, popoutAllowed } from "./topBarEntries";

const desktops = BUILT_IN_DESKTOPS as Desktop[];
const moods = BUILT_IN_MOODS as Mood[];

describe("the desktop menu's entries", () => {
  it.each<[string, string, string]>([
    ["the desktop with the id", "desktop-3", "desktop-3"],
    ["the first desktop when no desktop has the id", "desktop-99", "desktop-1"],
  ])("marks %s as current", (_case, desktopId, current) => {
    const entries = desktopEntries(desktops, desktopId);
    expect(entries.filter((entry) => entry.current).map((entry) => entry.id)).toEqual([current]);
    expect(entries.map((entry) => entry.id)).toEqual(desktops.map((desktop) => desktop.id));
  });

  it("shows the fallback words for a label or subtitle that is not text", () => {
    const odd = { ...desktops[0], label: 7, subtitle: null } as unknown as Desktop;
    expect(desktopEntries([odd], "desktop-1")[0]).toMatchObject({ label: "Untitled Desktop", subtitle: "Personal Workspace" });
  });
});

describe("the mood menu's entries", () => {
  it.each<[string, string, string]>([
    ["the mood with the id", "night", "night"],
    ["the first mood when none has the id", "rainy-day", "calm"],
  ])("marks %s as current", (_case, moodId, current) => {
    expect(
      moodEntries(moods, moodId)
        .filter((entry) => entry.current)
        .map((entry) => entry.id),
    ).toEqual([current]);
  });

  it("labels a mood without a text label by its id", () => {
    expect(moodEntries([{ id: "rain" } as Mood], "rain")).toEqual([{ id: "rain", label: "rain", current: true }]);
  });
});

describe("the start menu's companion values", () => {
  it.each<[string, unknown, string, boolean]>([
    ["the default companion", defaultCompanionSettings(), "Moxi", true],
    ["a renamed companion without its pop-out", { ...defaultCompanionSettings(), name: "Pip", popoutEnabled: false }, "Pip", false],
    ["a stored companion missing both fields", { title: "Pip" }, "Moxi", false],
    ["an empty name", { name: "", popoutEnabled: true }, "Moxi", true],
  ])("%s", (_case, settings, name, popout) => {
    expect([companionName(settings), popoutAllowed(settings)]).toEqual([name, popout]);
  });
});
