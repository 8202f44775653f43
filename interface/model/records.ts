// Shapes and first values of the two nested records the workspace keeps whole:
// the companion and the song project with its Music Locker.

export interface CompanionSettings {
  presetId: string;
  title: string;
  description: string;
  name: string;
  species: string;
  palette: string;
  scale: number;
  status: string;
  idle: string;
  tone: string;
  matureLanguage: boolean;
  focusNudges: boolean;
  layoutHelper: boolean;
  popoutEnabled: boolean;
  accessory: boolean;
}

export type LockerAssetKind = "song" | "image" | "video" | "other";

export interface LockerAsset {
  id: string;
  label: string;
  kind: LockerAssetKind;
  sourceUrl?: string;
  fileName: string;
  sizeBytes?: number;
  addedAt: string;
  stored: boolean;
}

export interface MusicLocker {
  folderName: string;
  assets: LockerAsset[];
}

export interface SunoWorkflow {
  title: string;
  brief: string;
  lyrics: string;
  style: string;
  excludeStyles: string;
  instrumental: boolean;
  weirdness: number;
  styleInfluence: number;
  locker: MusicLocker;
}

/** The first companion preset, Moxi: the companion of a new workspace. */
export function defaultCompanionSettings(): CompanionSettings {
  return {
    presetId: "moxi",
    title: "Moxi",
    description: "Calm Moon Bunny",
    name: "Moxi",
    species: "Moon Bunny",
    palette: "lilac",
    scale: 0.78,
    status: "Moxi Is Here",
    idle: "Gentle Float",
    tone: "Warm",
    matureLanguage: false,
    focusNudges: true,
    layoutHelper: true,
    popoutEnabled: true,
    accessory: false,
  };
}

export const NO_MUSIC_FOLDER = "Choose A Music Folder";

export function defaultSunoWorkflow(): SunoWorkflow {
  return {
    title: "Untitled Suno Project",
    brief: "",
    lyrics: "",
    style: "",
    excludeStyles: "",
    instrumental: false,
    weirdness: 50,
    styleInfluence: 50,
    locker: { folderName: NO_MUSIC_FOLDER, assets: [] },
  };
}
