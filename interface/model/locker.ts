// The Music Locker's records and rules: asset kinds, names taken from links and files, the safe
// file name every stored file gets, the size text, adding and removing assets, and the studio
// status texts the locker writes.

import { NO_MUSIC_FOLDER, type LockerAsset, type LockerAssetKind, type MusicLocker } from "./records";

/** The "Asset Type" choices, in order; `other` means the kind is read from the link. */
export const ASSET_TYPE_CHOICES: readonly { kind: LockerAssetKind; label: string }[] = [
  { kind: "song", label: "Song / Audio" },
  { kind: "image", label: "Cover / Image" },
  { kind: "video", label: "Video / Visual" },
  { kind: "other", label: "Auto Detect" },
];

export const KIND_LOOKS: Readonly<Record<LockerAssetKind, { label: string; icon: string }>> = {
  song: { label: "Audio", icon: "music" },
  image: { label: "Image", icon: "image" },
  video: { label: "Video", icon: "video" },
  other: { label: "Other", icon: "fileArchive" },
};

const KIND_ENDINGS: readonly [LockerAssetKind, readonly string[]][] = [
  ["song", [".mp3", ".wav", ".flac", ".m4a", ".aac", ".ogg", ".aiff"]],
  ["image", [".png", ".jpg", ".jpeg", ".webp", ".gif", ".avif", ".svg"]],
  ["video", [".mp4", ".webm", ".mov", ".m4v", ".avi"]],
];

/** What the import chooser offers: audio, image and video files and subtitle or lyric files. */
export const IMPORT_ACCEPT = "audio/*,image/*,video/*,.srt,.vtt,.lrc";

const SAFE_NAME_LIMIT = 110;
const SAFE_NAME_FALLBACK = "Nestglow Asset";
const LINK_LABEL_FALLBACK = "Linked Suno Asset";

export const LOCKER_STATUS = {
  noPicker: "Folder Access Is Not Available Here. Use The Installed App Or A Chromium Browser To Choose Your Music Locker.",
  folderCancelled: "Music Locker Folder Selection Was Cancelled.",
  linkMissing: "Paste A Song Or Asset Link First.",
  linkInvalid: "Paste A Complete http:// Or https:// Link To Add It To The Locker.",
  linkAdded: "Source Link Added To Your Music Locker. Use Download Only For A Direct Asset Link You Are Allowed To Save.",
  removed: "Removed The Asset From Nestglow’s Locker List. It Does Not Delete Any Existing File From Your Folder.",
  opened: "Opened The Asset Source In A Separate Tab.",
  noSourceToOpen: "This Imported File Has No Source Link To Open.",
  importNeedsRights: "Confirm That You Have Permission To Store The Files Before Importing Them.",
  importNeedsFolder: "Choose A Music Locker Folder Before Importing Files.",
  importNeedsBoth: "Choose A Folder And Confirm File Rights Before Importing.",
  importFailed: "Nestglow Could Not Copy Those Files To The Chosen Folder.",
  downloadNoLink: "This Locker Item Is An Imported File, Not A Downloadable Link.",
  downloadNeedsRights: "Confirm That You Have Permission To Store The Asset Before Downloading It.",
  downloadNeedsFolder: "Choose A Music Locker Folder Before Downloading An Asset.",
  downloadFailed:
    "Nestglow Could Not Download That Link. It May Be A Web Page, protected, or blocked by the source. Use The Official Export, Then Import The File Here.",
} as const;

export function folderReadyStatus(folder: string): string {
  return `Music Locker Ready In “${folder}”. Nestglow Will Only Write Files You Explicitly Add Or Download.`;
}

export function importedStatus(count: number, folder: string): string {
  return `${count} ${count === 1 ? "File Was" : "Files Were"} Copied Into ${folder}.`;
}

export function savedStatus(label: string, folder: string): string {
  return `Saved ${label} To ${folder}.`;
}

/** The studio line while a download runs: how much has arrived so far, once anything has. */
export function downloadingStatus(label: string, receivedBytes = 0): string {
  return receivedBytes > 0 ? `Downloading ${label}… ${sizeText(receivedBytes)}` : `Downloading ${label}…`;
}

/** The kind a name or link ends in, query and fragment left out. */
export function kindOf(nameOrLink: string): LockerAssetKind {
  const lower = nameOrLink.toLowerCase();
  const cut = lower.search(/[?#]/);
  const bare = cut < 0 ? lower : lower.slice(0, cut);
  for (const [kind, endings] of KIND_ENDINGS) {
    if (endings.some((ending) => bare.endsWith(ending))) return kind;
  }
  return "other";
}

/** The link's last non-empty path piece, percent-decoded; the fallback when there is none or it cannot be read. */
export function fileNameFromLink(link: string, fallback: string): string {
  try {
    const pieces = new URL(link).pathname.split("/").filter((piece) => piece !== "");
    const last = pieces.at(-1);
    if (last === undefined) return fallback;
    return decodeURIComponent(last) || fallback;
  } catch {
    return fallback;
  }
}

/** The first `limit` UTF-16 code units, without leaving half of a surrogate pair at the end. */
function cutUnits(text: string, limit: number): string {
  if (text.length <= limit) return text;
  const last = text.charCodeAt(limit - 1);
  return text.slice(0, last >= 0xd800 && last <= 0xdbff ? limit - 1 : limit);
}

/** Separators, characters Windows reserves in file names, and control characters. */
// eslint-disable-next-line no-control-regex -- control characters are among what this replaces
const UNSAFE_IN_FILE_NAME = /[<>:"/\\|?*\u0000-\u001f]/g;

/** A name fit for a file in the locker folder: no separators, reserved or control characters, one space between words, at most 110 code units. */
export function safeFileName(name: string): string {
  const replaced = name.replace(UNSAFE_IN_FILE_NAME, "-").replace(/\s+/g, " ").trim();
  return cutUnits(replaced, SAFE_NAME_LIMIT) || SAFE_NAME_FALLBACK;
}

/** The name a file is written under: the safe name of "{ms}-{name}", so the limit counts the time prefix too. */
export function lockerFileName(name: string, nowMs: number): string {
  return safeFileName(`${nowMs}-${name}`);
}

/**
 * The name tried when `fileName` is taken in the folder: "song (1).mp3", "song (2).mp3", …, the
 * stem cut so the whole name keeps to the safe-name limit. Attempt 0 is the name itself.
 */
export function numberedFileName(fileName: string, attempt: number): string {
  if (attempt === 0) return fileName;
  const dot = fileName.lastIndexOf(".");
  const split = dot > 0 ? dot : fileName.length;
  const extension = fileName.slice(split);
  const suffix = ` (${attempt})${extension}`;
  return cutUnits(fileName.slice(0, split), Math.max(1, SAFE_NAME_LIMIT - suffix.length)) + suffix;
}

/** The size shown for a stored file. */
export function sizeText(sizeBytes: number | undefined): string {
  if (sizeBytes === undefined || !(sizeBytes >= 1)) return "Link Only";
  if (sizeBytes < 1048576) return `${Math.max(1, Math.round(sizeBytes / 1024))} KB`;
  const megabytes = sizeBytes / 1048576;
  return `${sizeBytes >= 104857600 ? megabytes.toFixed(0) : megabytes.toFixed(1)} MB`;
}

/** "suno-asset-{ms}-{rand}": up to five base-36 digits of a random fraction. */
function newAssetId(nowMs: number, random: number): string {
  return `suno-asset-${nowMs}-${random.toString(36).slice(2, 7)}`;
}

/** A file's name without its last extension, or the whole name when that leaves nothing. */
export function labelFromFileName(name: string): string {
  const bare = name.replace(/\.[^./]*$/, "");
  return bare || name;
}

export interface Clock {
  nowMs: number;
  random: number;
}

export interface LinkFields {
  link: string;
  displayName: string;
  assetType: LockerAssetKind;
}

/** A new link asset from the fields, or the status line that says why there is none. */
export function linkAsset(fields: LinkFields, clock: Clock): LockerAsset | string {
  const trimmed = fields.link.trim();
  if (!trimmed) return LOCKER_STATUS.linkMissing;
  let url: URL;
  try {
    url = new URL(trimmed);
  } catch {
    return LOCKER_STATUS.linkInvalid;
  }
  if (url.protocol !== "http:" && url.protocol !== "https:") return LOCKER_STATUS.linkInvalid;
  const link = url.href;
  const label = fields.displayName.trim() || fileNameFromLink(link, LINK_LABEL_FALLBACK);
  return {
    id: newAssetId(clock.nowMs, clock.random),
    label,
    kind: fields.assetType === "other" ? kindOf(link) : fields.assetType,
    sourceUrl: link,
    fileName: fileNameFromLink(link, label),
    addedAt: new Date(clock.nowMs).toISOString(),
    stored: false,
  };
}

export interface StoredFile {
  /** The file's own name, as the user chose it. */
  name: string;
  /** The name it was written under in the folder. */
  fileName: string;
  sizeBytes: number;
}

export function importedAsset(file: StoredFile, clock: Clock): LockerAsset {
  return {
    id: newAssetId(clock.nowMs, clock.random),
    label: labelFromFileName(file.name),
    kind: kindOf(file.name),
    fileName: file.fileName,
    sizeBytes: file.sizeBytes,
    addedAt: new Date(clock.nowMs).toISOString(),
    stored: true,
  };
}

/** The name a download asks for: the asset's file name, else "{label}.bin". */
export function downloadName(asset: Pick<LockerAsset, "fileName" | "label">): string {
  return asset.fileName || `${asset.label || SAFE_NAME_FALLBACK}.bin`;
}

export function addAssets(locker: MusicLocker, assets: readonly LockerAsset[]): MusicLocker {
  return { ...locker, assets: [...assets, ...locker.assets] };
}

export function removeAsset(locker: MusicLocker, id: string): MusicLocker {
  return { ...locker, assets: locker.assets.filter((asset) => asset.id !== id) };
}

/** Marks the asset of that id as stored under `fileName`; the list stays as it is when none has the id. */
export function markStored(locker: MusicLocker, id: string, fileName: string, sizeBytes: number): MusicLocker {
  if (!locker.assets.some((asset) => asset.id === id)) return locker;
  return {
    ...locker,
    assets: locker.assets.map((asset) => (asset.id === id ? { ...asset, fileName, sizeBytes, stored: true } : asset)),
  };
}

export interface LockerFigures {
  linked: number;
  stored: number;
  folderStatus: string;
}

export function lockerFigures(locker: MusicLocker): LockerFigures {
  return {
    linked: locker.assets.length,
    stored: locker.assets.filter((asset) => asset.stored).length,
    folderStatus: locker.folderName === NO_MUSIC_FOLDER ? "—" : "Ready",
  };
}

/** The small line under an asset's label. */
export function assetLine(asset: LockerAsset): string {
  const kind = KIND_LOOKS[asset.kind]?.label ?? KIND_LOOKS.other.label;
  return `${kind} · ${asset.stored ? `Stored · ${sizeText(asset.sizeBytes)}` : "Source Link"}`;
}
