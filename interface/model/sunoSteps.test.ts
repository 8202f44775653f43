import { describe, expect, it } from "vitest";
import type { SunoStep } from "./catalogue";
import { defaultSunoWorkflow, type SunoWorkflow } from "./records";
import { isExcludeReady, reachableStep, shownSunoSteps, SUNO_STEPS, sunoKicker } from "./sunoSteps";
import { loadSunoWorkflow } from "./sunoWorkflow";

const project = (change: Partial<SunoWorkflow>): SunoWorkflow => ({ ...defaultSunoWorkflow(), ...change });

describe("isExcludeReady", () => {
  it.each<[string, Partial<SunoWorkflow>, boolean]>([
    ["nothing written", {}, false],
    ["style and lyrics", { style: "folk", lyrics: "la" }, true],
    ["style without lyrics, vocal", { style: "folk" }, false],
    ["style with white-space lyrics, vocal", { style: "folk", lyrics: " \n\t" }, false],
    ["style alone, instrumental", { style: "folk", instrumental: true }, true],
    ["lyrics without style", { lyrics: "la" }, false],
    ["white-space style, instrumental", { style: "  ", instrumental: true }, false],
    ["lyrics kept but instrumental, no style", { lyrics: "la", instrumental: true }, false],
  ])("%s → %s", (_name, change, ready) => {
    expect(isExcludeReady(project(change))).toBe(ready);
  });
});

describe("steps of a vocal and an instrumental project", () => {
  it("an instrumental project shows every tab but Lyrics", () => {
    expect(shownSunoSteps(false)).toEqual(SUNO_STEPS);
    expect(shownSunoSteps(true)).toEqual(["brief", "style", "exclude", "controls", "handoff", "assets"]);
  });

  it.each<[SunoStep, string, string]>([
    ["brief", "Step 1 - Project Brief", "Step 1 - Project Brief"],
    ["lyrics", "Step 2 - Lyrics", "Step 2 - Lyrics"],
    ["style", "Step 3 - Style DNA", "Step 2 - Style DNA"],
    ["exclude", "Step 4 - Exclude Styles", "Step 3 - Exclude Styles"],
    ["controls", "Step 5 - Creative Controls", "Step 4 - Creative Controls"],
    ["handoff", "Step 6 - Review & Copy", "Step 5 - Review & Copy"],
    ["assets", "Music Locker", "Music Locker"],
  ])("%s: %s (vocal), %s (instrumental)", (step, vocal, instrumental) => {
    expect(sunoKicker(step, false)).toBe(vocal);
    expect(sunoKicker(step, true)).toBe(instrumental);
  });

  it("only the lyrics step of an instrumental project is replaced, by the style step", () => {
    expect(SUNO_STEPS.map((step) => reachableStep(step, true))).toEqual([
      "brief",
      "style",
      "style",
      "exclude",
      "controls",
      "handoff",
      "assets",
    ]);
    expect(SUNO_STEPS.map((step) => reachableStep(step, false))).toEqual(SUNO_STEPS);
  });
});

describe("loadSunoWorkflow", () => {
  it.each<[string, unknown, Partial<SunoWorkflow>]>([
    [
      "fields overlay the defaults; no limit is applied",
      { title: "x".repeat(200), weirdness: 250 },
      { title: "x".repeat(200), weirdness: 250 },
    ],
    [
      "a field of another kind keeps its default",
      { title: 42, lyrics: ["a"], instrumental: "yes", weirdness: "80", style: "folk" },
      { style: "folk" },
    ],
    ["a locker that is no object keeps the default locker", { locker: "none" }, {}],
    [
      "a stored locker replaces the default one whole",
      { locker: { folderName: "Beats", assets: [] } },
      { locker: { folderName: "Beats", assets: [] } },
    ],
    ["a stored locker without a folder name names no folder", { locker: { assets: [] } }, {}],
  ])("%s", (_name, stored, change) => {
    expect(loadSunoWorkflow(stored)).toEqual(project(change));
  });
});
