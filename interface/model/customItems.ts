// The user's own tiles: applications, links and folders put on a card. Each card keeps a list of
// them in the workspace record under `customItems`; reading a stored list trusts nothing in it,
// and every operation returns a new map.

import { GROUPS, ICON_GLYPHS, TONES, groupById, type IconName, type ToneName } from "./catalogue";
import { isRecord } from "./storedValues";

export type CustomTarget = { kind: "link"; url: string } | { kind: "app"; appId: string } | { kind: "folder"; folderId: string };

export type CustomKind = CustomTarget["kind"];

export interface CustomItem {
  id: string;
  label: string;
  icon: IconName;
  tone: ToneName;
  target: CustomTarget;
}

/** Group id → the card's own tiles, in the order they were added. */
export type CustomItemsMap = Record<string, CustomItem[]>;

export const CUSTOM_LABEL_MAX = 28;
export const CUSTOM_ITEMS_PER_CARD = 64;

/** The icon and tone a new tile of each kind starts with. */
export const KIND_DEFAULTS: Readonly<Record<CustomKind, { icon: IconName; tone: ToneName }>> = {
  link: { icon: "globe", tone: "blue" },
  app: { icon: "rocket", tone: "violet" },
  folder: { icon: "folder", tone: "gold" },
};

const ID_PATTERN = /^item-\d{1,16}$/;
const APP_ID_PATTERN = /^[A-Za-z0-9_.+-]{1,200}\.desktop$/;
const FOLDER_ID_PATTERN = /^folder-[0-9a-f]{32}$/;

/** A web address the tile may open: `http:` or `https:` with a host, written as the browser normalises it. */
export function linkAddress(text: string): string | null {
  try {
    const url = new URL(text.trim());
    return (url.protocol === "http:" || url.protocol === "https:") && url.hostname !== "" ? url.href : null;
  } catch {
    return null;
  }
}

/** A label as it may be stored: 1 to 28 code units after trimming, else nothing. */
export function tileLabel(text: string): string | null {
  const label = text.trim();
  return label.length >= 1 && label.length <= CUSTOM_LABEL_MAX ? label : null;
}

function readTarget(value: unknown): CustomTarget | null {
  if (!isRecord(value)) return null;
  if (value.kind === "link" && typeof value.url === "string") {
    const url = linkAddress(value.url);
    return url === null ? null : { kind: "link", url };
  }
  if (value.kind === "app" && typeof value.appId === "string" && APP_ID_PATTERN.test(value.appId)) {
    return { kind: "app", appId: value.appId };
  }
  if (value.kind === "folder" && typeof value.folderId === "string" && FOLDER_ID_PATTERN.test(value.folderId)) {
    return { kind: "folder", folderId: value.folderId };
  }
  return null;
}

function isIconName(value: unknown): value is IconName {
  return typeof value === "string" && Object.hasOwn(ICON_GLYPHS, value);
}

function isTone(value: unknown): value is ToneName {
  return TONES.includes(value as ToneName);
}

/** The labels a card already holds, folded for comparing: its catalogue items' and its own tiles'. */
function takenLabels(groupId: string, items: readonly CustomItem[]): Set<string> {
  const catalogue = groupById(groupId)?.items ?? [];
  return new Set([...catalogue.map((item) => item.label), ...items.map((item) => item.label)].map(foldLabel));
}

function foldLabel(label: string): string {
  return label.toLowerCase();
}

/**
 * One card's stored list: entries with a usable id, label and target are kept in their order,
 * up to 64; an icon or tone outside the catalogue's names takes the kind's own. An entry whose id
 * or label (ignoring case) the card already holds is dropped.
 */
function readCardItems(groupId: string, stored: unknown): CustomItem[] {
  if (!Array.isArray(stored)) return [];
  const kept: CustomItem[] = [];
  const ids = new Set<string>();
  const labels = takenLabels(groupId, []);
  for (const entry of stored) {
    if (kept.length >= CUSTOM_ITEMS_PER_CARD) break;
    if (!isRecord(entry) || typeof entry.id !== "string" || !ID_PATTERN.test(entry.id) || ids.has(entry.id)) continue;
    const label = typeof entry.label === "string" ? tileLabel(entry.label) : null;
    const target = readTarget(entry.target);
    if (label === null || target === null || labels.has(foldLabel(label))) continue;
    const defaults = KIND_DEFAULTS[target.kind];
    kept.push({
      id: entry.id,
      label,
      icon: isIconName(entry.icon) ? entry.icon : defaults.icon,
      tone: isTone(entry.tone) ? entry.tone : defaults.tone,
      target,
    });
    ids.add(entry.id);
    labels.add(foldLabel(label));
  }
  return kept;
}

/**
 * The stored `customItems` map: an object of catalogue group ids to lists; anything else gives an
 * empty map, and cards left without a usable tile are left out. Keys such as "__proto__" are
 * only ever compared, never assigned through.
 */
export function readCustomItems(stored: unknown): CustomItemsMap {
  if (!isRecord(stored)) return {};
  const map: CustomItemsMap = {};
  for (const group of GROUPS) {
    if (!Object.hasOwn(stored, group.id)) continue;
    const items = readCardItems(group.id, stored[group.id]);
    if (items.length > 0) map[group.id] = items;
  }
  return map;
}

const NO_ITEMS: readonly CustomItem[] = Object.freeze([]);

/**
 * The user's tiles with a pack's added: each card keeps its own and gains the pack's tiles whose
 * id and name it does not hold yet, up to the card's limit.
 */
export function mergeCustomItems(live: CustomItemsMap, incoming: CustomItemsMap): CustomItemsMap {
  const cards = Object.fromEntries(
    GROUPS.filter((group) => Object.hasOwn(live, group.id) || Object.hasOwn(incoming, group.id)).map((group) => [
      group.id,
      [...customItemsOf(live, group.id), ...customItemsOf(incoming, group.id)],
    ]),
  );
  return readCustomItems(cards);
}

/** The card's own tiles (one shared empty list for a card without any). */
export function customItemsOf(map: CustomItemsMap, groupId: string): readonly CustomItem[] {
  return Object.hasOwn(map, groupId) ? map[groupId] : NO_ITEMS;
}

function unusedItemId(items: readonly CustomItem[], nowMs: number): string {
  let stamp = nowMs;
  while (items.some((item) => item.id === `item-${stamp}`)) stamp += 1;
  return `item-${stamp}`;
}

export type TileChange = { ok: true; map: CustomItemsMap; item: CustomItem } | { ok: false; message: string };

export const TILE_MESSAGES = {
  label: `A Tile Name Needs 1 To ${CUSTOM_LABEL_MAX} Characters.`,
  taken: "This Card Already Has A Tile With That Name.",
  full: `A Card Holds At Most ${CUSTOM_ITEMS_PER_CARD} Of Your Tiles.`,
  link: "Enter An Address Starting With http:// Or https://.",
  card: "Choose A Card For The Tile.",
} as const;

/** Whether `label` may name a tile of the card; `exceptId` is the tile being renamed. */
function labelProblem(groupId: string, items: readonly CustomItem[], label: string | null, exceptId?: string): string | null {
  if (label === null) return TILE_MESSAGES.label;
  const others = items.filter((item) => item.id !== exceptId);
  return takenLabels(groupId, others).has(foldLabel(label)) ? TILE_MESSAGES.taken : null;
}

/** Adds a tile at the end of the card's list, with the kind's icon and tone. */
export function addCustomItem(map: CustomItemsMap, groupId: string, labelText: string, target: CustomTarget, nowMs: number): TileChange {
  if (groupById(groupId) === undefined) return { ok: false, message: TILE_MESSAGES.card };
  const items = customItemsOf(map, groupId);
  if (items.length >= CUSTOM_ITEMS_PER_CARD) return { ok: false, message: TILE_MESSAGES.full };
  const label = tileLabel(labelText);
  const problem = labelProblem(groupId, items, label, undefined);
  if (problem !== null) return { ok: false, message: problem };
  const item: CustomItem = { id: unusedItemId(items, nowMs), label: label!, ...KIND_DEFAULTS[target.kind], target };
  return { ok: true, map: { ...map, [groupId]: [...items, item] }, item };
}

/** A card's list with one tile replaced; the same map when the card has no such tile. */
function replaceItem(map: CustomItemsMap, groupId: string, id: string, change: Partial<CustomItem>): CustomItemsMap {
  const items = customItemsOf(map, groupId);
  if (!items.some((item) => item.id === id)) return map;
  return { ...map, [groupId]: items.map((item) => (item.id === id ? { ...item, ...change } : item)) };
}

export function renameCustomItem(map: CustomItemsMap, groupId: string, id: string, labelText: string): TileChange {
  const items = customItemsOf(map, groupId);
  const current = items.find((item) => item.id === id);
  if (!current) return { ok: false, message: TILE_MESSAGES.card };
  const label = tileLabel(labelText);
  const problem = labelProblem(groupId, items, label, id);
  if (problem !== null) return { ok: false, message: problem };
  return { ok: true, map: replaceItem(map, groupId, id, { label: label! }), item: { ...current, label: label! } };
}

export function setCustomItemIcon(map: CustomItemsMap, groupId: string, id: string, icon: IconName): CustomItemsMap {
  return isIconName(icon) ? replaceItem(map, groupId, id, { icon }) : map;
}

export function setCustomItemTone(map: CustomItemsMap, groupId: string, id: string, tone: ToneName): CustomItemsMap {
  return isTone(tone) ? replaceItem(map, groupId, id, { tone }) : map;
}

/** Takes the tile off its card; the card's entry goes when it was the last one. */
export function removeCustomItem(map: CustomItemsMap, groupId: string, id: string): CustomItemsMap {
  const items = customItemsOf(map, groupId);
  if (!items.some((item) => item.id === id)) return map;
  const rest = items.filter((item) => item.id !== id);
  const next = { ...map };
  if (rest.length > 0) next[groupId] = rest;
  else delete next[groupId];
  return next;
}
