// Loading the song project from a stored workspace record or snapshot.

import {
  defaultSunoWorkflow,
  NO_MUSIC_FOLDER,
  type LockerAsset,
  type LockerAssetKind,
  type MusicLocker,
  type SunoWorkflow,
} from "./records";
import { isRecord, type Loose } from "./storedValues";

const ASSET_KINDS: readonly string[] = ["song", "image", "video", "other"] satisfies LockerAssetKind[];

/** The label of a stored asset that has none: its file name, else the general one. */
const UNNAMED_ASSET = "Nestglow Asset";

/**
 * One stored asset, or null when it cannot be one: an asset needs a text `id`, by which it is
 * removed and updated. Its other fields of another kind take their defaults; an optional field of
 * another kind is left out; fields this build does not know stay as they are.
 */
function loadLockerAsset(stored: unknown): LockerAsset | null {
  if (!isRecord(stored) || typeof stored.id !== "string" || stored.id === "") return null;
  const fileName = typeof stored.fileName === "string" ? stored.fileName : "";
  const asset: Loose = {
    ...stored,
    label: typeof stored.label === "string" ? stored.label : fileName || UNNAMED_ASSET,
    kind: typeof stored.kind === "string" && ASSET_KINDS.includes(stored.kind) ? stored.kind : "other",
    fileName,
    addedAt: typeof stored.addedAt === "string" ? stored.addedAt : "",
    stored: stored.stored === true,
  };
  if (typeof asset.sourceUrl !== "string") delete asset.sourceUrl;
  if (typeof asset.sizeBytes !== "number" || !Number.isFinite(asset.sizeBytes) || asset.sizeBytes < 0) delete asset.sizeBytes;
  return asset as unknown as LockerAsset;
}

/**
 * A stored Music Locker, read with the same care as the project's other fields: a folder name
 * that is not text names no folder, assets that are not a list are none, and entries that cannot
 * be assets are dropped, so the Locker step always has a locker it can show.
 */
export function loadMusicLocker(stored: unknown): MusicLocker {
  if (!isRecord(stored)) return defaultSunoWorkflow().locker;
  const assets = Array.isArray(stored.assets) ? stored.assets.map(loadLockerAsset).filter((asset) => asset !== null) : [];
  return { ...stored, folderName: typeof stored.folderName === "string" ? stored.folderName : NO_MUSIC_FOLDER, assets };
}

/**
 * The defaults overlaid field by field with the stored project's fields. A stored locker replaces
 * the default one whole, read by `loadMusicLocker`; a text, switch or number of another kind than
 * its default keeps the default, so the studio never meets a project it cannot show. No limit is applied.
 */
export function loadSunoWorkflow(stored: unknown): SunoWorkflow {
  const defaults = defaultSunoWorkflow();
  if (!isRecord(stored)) return defaults;
  const fitting = Object.entries(stored).filter(([key, value]) => {
    if (value === null || value === undefined) return false;
    if (!Object.hasOwn(defaults, key)) return true;
    const fallback = defaults[key as keyof SunoWorkflow];
    return key === "locker" ? isRecord(value) : typeof value === typeof fallback;
  });
  const project = Object.fromEntries([...Object.entries(defaults), ...fitting]) as SunoWorkflow;
  return { ...project, locker: loadMusicLocker(project.locker) };
}
