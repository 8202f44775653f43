// The companion's presets and the edits the Companion Studio makes to its settings record.
// Every operation returns a new record; none edits one in place.

import { defaultCompanionSettings, type CompanionSettings } from "./records";

/** The presets in list order; the first is the companion of a new workspace and the target of a reset. */
export const COMPANION_PRESETS: readonly Readonly<CompanionSettings>[] = [
  defaultCompanionSettings(),
  {
    presetId: "nova",
    title: "Nova",
    description: "Aurora Guide",
    name: "Nova",
    species: "Aurora Fox",
    palette: "aurora",
    scale: 0.8,
    status: "Nova Is Ready",
    idle: "Soft Pulse",
    tone: "Playful",
    matureLanguage: false,
    focusNudges: true,
    layoutHelper: true,
    popoutEnabled: true,
    accessory: true,
  },
  {
    presetId: "ember",
    title: "Ember",
    description: "Night Studio Muse",
    name: "Ember",
    species: "Studio Sprite",
    palette: "ember",
    scale: 0.74,
    status: "Ember Is Listening",
    idle: "Slow Sway",
    tone: "Direct",
    matureLanguage: false,
    focusNudges: false,
    layoutHelper: true,
    popoutEnabled: true,
    accessory: true,
  },
  {
    presetId: "tide",
    title: "Tide",
    description: "Quiet Focus Friend",
    name: "Tide",
    species: "Cloud Otter",
    palette: "tide",
    scale: 0.76,
    status: "Tide Is Nearby",
    idle: "Gentle Float",
    tone: "Calm",
    matureLanguage: false,
    focusNudges: true,
    layoutHelper: false,
    popoutEnabled: true,
    accessory: false,
  },
];

const CUSTOM_PRESET_ID = "custom";

export const COMPANION_SPECIES = ["Moon Bunny", "Aurora Fox", "Studio Sprite", "Cloud Otter", "Custom Companion"] as const;
export const COMPANION_PALETTES = ["lilac", "aurora", "ember", "tide"] as const;
export const IDLE_MOTIONS = ["Gentle Float", "Soft Pulse", "Slow Sway"] as const;
export const TONES = ["Warm", "Calm", "Playful", "Direct"] as const;
const MATURE_TONES = ["Sassy After Dark", "Flirty", "Raunchy Humor"] as const;

/** How many characters the editor lets the user type; stored values longer than this stay as they are. */
export const NAME_MAX_LENGTH = 18;
export const STATUS_MAX_LENGTH = 32;

/** The Presence slider's range. */
export const SCALE_RANGE = { min: 0.55, max: 1.1, step: 0.05 } as const;

/** The name that stands in for an emptied name field. */
const FALLBACK_NAME = "Companion";

/** The fields the Studio's tabs edit; the preset's own id, title and description are never edited. */
export type EditableField = Exclude<keyof CompanionSettings, "presetId" | "title" | "description">;

/** A copy of the preset with that id; an unknown id gives the first preset. */
export function presetSettings(presetId: string): CompanionSettings {
  return { ...(COMPANION_PRESETS.find((preset) => preset.presetId === presetId) ?? COMPANION_PRESETS[0]) };
}

/** The record after a reset: the first preset. */
export function resetCompanion(): CompanionSettings {
  return presetSettings(COMPANION_PRESETS[0].presetId);
}

/**
 * The record with one field changed, marked `custom` even when the value is the same. An emptied
 * name becomes "Companion"; an emptied status becomes "{name} Is Here" with the name as it is then.
 */
export function editCompanion<Field extends EditableField>(
  settings: CompanionSettings,
  field: Field,
  value: CompanionSettings[Field],
): CompanionSettings {
  const edited = { ...settings, [field]: value, presetId: CUSTOM_PRESET_ID };
  if (field === "name" && value === "") edited.name = FALLBACK_NAME;
  if (field === "status" && value === "") edited.status = `${edited.name} Is Here`;
  return edited;
}

/** The Presence value as a whole percentage. */
export function presencePercent(scale: number): string {
  return `${Math.round(scale * 100)}%`;
}

/**
 * A list's choices plus the current value when the list lacks it, so a stored value from
 * elsewhere (an older record, a mature tone while the mode is sfw) stays visible and selected
 * until the user picks another.
 */
export function choicesWith(choices: readonly string[], current: unknown): string[] {
  return typeof current === "string" && !choices.includes(current) ? [...choices, current] : [...choices];
}

/** The tones the Behavior tab lists: the four everyday tones, and the three mature ones while the mode is mature. */
export function toneChoices(currentTone: unknown, mature: boolean): string[] {
  return choicesWith(mature ? [...TONES, ...MATURE_TONES] : TONES, currentTone);
}

/** The scale the figure and the Presence slider use: the stored one, or Moxi's when none is stored. */
export function shownScale(scale: unknown): number {
  return typeof scale === "number" && Number.isFinite(scale) ? scale : COMPANION_PRESETS[0].scale;
}
