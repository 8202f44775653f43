import { describe, expect, it } from "vitest";
import {
  choicesWith,
  COMPANION_PRESETS,
  editCompanion,
  presencePercent,
  presetSettings,
  resetCompanion,
  toneChoices,
  type EditableField,
} from "./companion";
import type { CompanionSettings } from "./records";

const FIELD_ORDER = [
  "presetId",
  "title",
  "description",
  "name",
  "species",
  "palette",
  "scale",
  "status",
  "idle",
  "tone",
  "matureLanguage",
  "focusNudges",
  "layoutHelper",
  "popoutEnabled",
  "accessory",
];

describe("the presets", () => {
  it.each<[string, unknown[]]>([
    [
      "moxi",
      [
        "moxi",
        "Moxi",
        "Calm Moon Bunny",
        "Moxi",
        "Moon Bunny",
        "lilac",
        0.78,
        "Moxi Is Here",
        "Gentle Float",
        "Warm",
        false,
        true,
        true,
        true,
        false,
      ],
    ],
    [
      "nova",
      [
        "nova",
        "Nova",
        "Aurora Guide",
        "Nova",
        "Aurora Fox",
        "aurora",
        0.8,
        "Nova Is Ready",
        "Soft Pulse",
        "Playful",
        false,
        true,
        true,
        true,
        true,
      ],
    ],
    [
      "ember",
      [
        "ember",
        "Ember",
        "Night Studio Muse",
        "Ember",
        "Studio Sprite",
        "ember",
        0.74,
        "Ember Is Listening",
        "Slow Sway",
        "Direct",
        false,
        false,
        true,
        true,
        true,
      ],
    ],
    [
      "tide",
      [
        "tide",
        "Tide",
        "Quiet Focus Friend",
        "Tide",
        "Cloud Otter",
        "tide",
        0.76,
        "Tide Is Nearby",
        "Gentle Float",
        "Calm",
        false,
        true,
        false,
        true,
        false,
      ],
    ],
  ])("%s holds every field in the record's order", (id, values) => {
    const preset = presetSettings(id);
    expect(Object.keys(preset)).toEqual(FIELD_ORDER);
    expect(Object.values(preset)).toEqual(values);
  });

  it("are listed moxi, nova, ember, tide", () => {
    expect(COMPANION_PRESETS.map((preset) => preset.presetId)).toEqual(["moxi", "nova", "ember", "tide"]);
  });

  it("hands out copies: changing one leaves the preset as it was", () => {
    const copy = presetSettings("nova");
    copy.name = "Changed";
    expect(presetSettings("nova").name).toBe("Nova");
  });

  it("resets to Moxi", () => {
    expect(resetCompanion()).toEqual(presetSettings("moxi"));
  });
});

describe("editing a field", () => {
  const nova = presetSettings("nova");

  it.each<[string, EditableField, CompanionSettings[EditableField], Partial<CompanionSettings>]>([
    ["a new name", "name", "Pip", { name: "Pip", status: "Nova Is Ready" }],
    ["the same name", "name", "Nova", { name: "Nova" }],
    ["an emptied name", "name", "", { name: "Companion" }],
    ["an emptied status", "status", "", { status: "Nova Is Here" }],
    ["a status", "status", "Out For Tea", { status: "Out For Tea" }],
    ["the scale", "scale", 0.55, { scale: 0.55 }],
    ["a switch", "accessory", false, { accessory: false }],
    ["a mature tone", "tone", "Flirty", { tone: "Flirty" }],
  ])("%s changes that field and marks the record custom", (_case, field, value, expected) => {
    const edited = editCompanion(nova, field, value);
    expect(edited).toEqual({ ...nova, ...expected, presetId: "custom" });
    expect(Object.keys(edited)).toEqual(FIELD_ORDER);
  });

  it("falls back to the name at that moment for an emptied status", () => {
    const renamed = editCompanion(editCompanion(nova, "name", ""), "status", "");
    expect([renamed.name, renamed.status]).toEqual(["Companion", "Companion Is Here"]);
  });

  it("leaves the record it was given unchanged", () => {
    editCompanion(nova, "name", "Pip");
    expect(nova).toEqual(presetSettings("nova"));
  });

  it("keeps a stored name longer than the editor's limit", () => {
    const long = { ...nova, name: "A Name Of Twenty-Six Chars" };
    expect(editCompanion(long, "tone", "Calm").name).toBe("A Name Of Twenty-Six Chars");
  });
});

describe("what the editor lists", () => {
  it.each<[unknown, boolean, string[]]>([
    ["Warm", false, ["Warm", "Calm", "Playful", "Direct"]],
    ["Warm", true, ["Warm", "Calm", "Playful", "Direct", "Sassy After Dark", "Flirty", "Raunchy Humor"]],
    ["Flirty", false, ["Warm", "Calm", "Playful", "Direct", "Flirty"]],
    ["Flirty", true, ["Warm", "Calm", "Playful", "Direct", "Sassy After Dark", "Flirty", "Raunchy Humor"]],
    [undefined, false, ["Warm", "Calm", "Playful", "Direct"]],
  ])("tone %j with mature %j lists %j", (tone, mature, expected) => {
    expect(toneChoices(tone, mature)).toEqual(expected);
  });

  it("adds a stored value the list lacks, once, at the end", () => {
    expect(choicesWith(["Gentle Float", "Soft Pulse"], "Spin")).toEqual(["Gentle Float", "Soft Pulse", "Spin"]);
    expect(choicesWith(["Gentle Float", "Soft Pulse"], "Soft Pulse")).toEqual(["Gentle Float", "Soft Pulse"]);
  });

  it.each([
    [0.78, "78%"],
    [0.55, "55%"],
    [1.1, "110%"],
    [0.7000000000000001, "70%"],
  ])("shows presence %j as %s", (scale, shown) => {
    expect(presencePercent(scale)).toBe(shown);
  });
});
