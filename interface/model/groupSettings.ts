// Per-card settings: defaults, tolerant reading of stored records, the tiles a card shows,
// and the settings operations (each returns a partial record to lay over the card's settings).

import { GROUPS, cardIconOf, type Group, type IconName, type Item, type ToneName } from "./catalogue";
import { isRecord, plainMap, type Loose } from "./storedValues";

export type SortMode = "manual" | "name" | "type" | "size";
export type CardBackground = "default" | "solid" | "gradient" | "image";
export type CardOutline = "soft" | "solid" | "gradient" | "rainbow" | "pulse" | "lightshow";

export const SORT_MODES: readonly SortMode[] = ["manual", "name", "type", "size"];
export const CARD_BACKGROUNDS: readonly CardBackground[] = ["default", "solid", "gradient", "image"];
export const CARD_OUTLINES: readonly CardOutline[] = ["soft", "solid", "gradient", "rainbow", "pulse", "lightshow"];

export const MAIN_TAB_ID = "main";

export interface CardTab {
  id: string;
  label: string;
  /** A tone name; an unknown name simply has no colour. */
  tone: ToneName | string;
}

export interface GroupSettings {
  sort?: SortMode;
  background?: CardBackground;
  cardColor?: ToneName | string;
  outline?: CardOutline;
  tabs?: CardTab[];
  activeTabId?: string;
  itemTabIds?: Record<string, string>;
  itemIcons?: Record<string, IconName>;
  cardIcon?: IconName;
}

export type GroupSettingsMap = Record<string, GroupSettings>;

/** What a card shows, after the reading rules have filled every gap. */
export interface CardSettingsView {
  sort: SortMode;
  background: CardBackground;
  outline: CardOutline;
  cardColor: string;
  tabs: CardTab[];
  activeTab: CardTab;
  cardIcon: IconName;
  itemTabId(label: string): string;
  itemIcon(item: Item): IconName;
  /** The icon the user chose for the item, if any (an item's image shows only without one). */
  itemIconOverride(label: string): IconName | undefined;
}

function firstTone(group: Group): ToneName {
  return group.items[0]?.tone ?? "violet";
}

function mainTab(group: Group): CardTab {
  return { id: MAIN_TAB_ID, label: "Main", tone: firstTone(group) };
}

function defaultSettingsFor(group: Group): GroupSettings {
  const tone = firstTone(group);
  return {
    sort: "manual",
    background: "default",
    cardColor: tone,
    outline: "soft",
    tabs: [mainTab(group)],
    activeTabId: MAIN_TAB_ID,
    itemTabIds: Object.fromEntries(group.items.map((item) => [item.label, MAIN_TAB_ID])),
  };
}

/** Default settings of every catalogue card, freshly built on each call. */
export function defaultGroupSettings(): GroupSettingsMap {
  return Object.fromEntries(GROUPS.map((group) => [group.id, defaultSettingsFor(group)]));
}

function oneOf<T extends string>(allowed: readonly T[], value: unknown, fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

function readTabs(group: Group, stored: unknown): CardTab[] {
  const tabs = Array.isArray(stored)
    ? stored
        .filter((tab): tab is Loose => isRecord(tab) && typeof tab.id === "string")
        .map((tab) => ({
          id: tab.id as string,
          label: typeof tab.label === "string" ? tab.label : "Untitled",
          tone: typeof tab.tone === "string" ? tab.tone : firstTone(group),
        }))
    : [];
  return tabs.length > 0 ? tabs : [mainTab(group)];
}

function readTextMap(stored: unknown): Record<string, string> {
  if (!isRecord(stored)) return {};
  return Object.fromEntries(Object.entries(stored).filter((entry): entry is [string, string] => typeof entry[1] === "string"));
}

/** The card's settings as the card view uses them; stored values it cannot use fall back. */
export function readCardSettings(group: Group, settings: unknown): CardSettingsView {
  const record: Loose = isRecord(settings) ? settings : (defaultSettingsFor(group) as Loose);
  const tabs = readTabs(group, record.tabs);
  const activeTab = tabs.find((tab) => tab.id === record.activeTabId) ?? tabs[0];
  const itemTabIds = readTextMap(record.itemTabIds);
  const itemIcons = readTextMap(record.itemIcons);
  const override = (label: string) => (Object.hasOwn(itemIcons, label) ? itemIcons[label] : undefined);
  return {
    sort: oneOf(SORT_MODES, record.sort, "manual"),
    background: oneOf(CARD_BACKGROUNDS, record.background, "default"),
    outline: oneOf(CARD_OUTLINES, record.outline, "soft"),
    cardColor: typeof record.cardColor === "string" ? record.cardColor : activeTab.tone,
    tabs,
    activeTab,
    cardIcon: cardIconOf(group, record),
    itemTabId: (label) => (Object.hasOwn(itemTabIds, label) ? itemTabIds[label] : MAIN_TAB_ID),
    itemIcon: (item) => override(item.label) ?? item.icon,
    itemIconOverride: override,
  };
}

const collator = new Intl.Collator();

/** What sorting looks at: a tile's label and tone. */
interface Sortable {
  readonly label: string;
  readonly tone: string;
}

const ORDERINGS: Readonly<Record<SortMode, ((a: Sortable, b: Sortable) => number) | undefined>> = {
  manual: undefined,
  name: (a, b) => collator.compare(a.label, b.label),
  type: (a, b) => collator.compare(a.tone, b.tone),
  size: (a, b) => b.label.length - a.label.length,
};

/** Tiles in a new list, stably ordered by the sort mode (`manual` keeps the given order). */
export function sortedTiles<T extends Sortable>(tiles: readonly T[], sort: SortMode): T[] {
  const ordering = ORDERINGS[sort];
  return ordering ? [...tiles].sort(ordering) : [...tiles];
}

/** The card's tiles: items of the active tab, stably ordered by the sort mode. */
export function shownItems(group: Group, settings: unknown): Item[] {
  const view = readCardSettings(group, settings);
  return sortedTiles(
    group.items.filter((item) => view.itemTabId(item.label) === view.activeTab.id),
    view.sort,
  );
}

function unusedTabId(tabs: readonly CardTab[], nowMs: number): string {
  let stamp = nowMs;
  while (tabs.some((tab) => tab.id === `tab-${stamp}`)) stamp += 1;
  return `tab-${stamp}`;
}

/** Appends "Tab {n}" in the active tab's tone and makes it active; no item moves. */
export function addTab(group: Group, settings: unknown, nowMs: number): Partial<GroupSettings> {
  const { tabs, activeTab } = readCardSettings(group, settings);
  const tab: CardTab = { id: unusedTabId(tabs, nowMs), label: `Tab ${tabs.length + 1}`, tone: activeTab.tone };
  return { tabs: [...tabs, tab], activeTabId: tab.id };
}

/**
 * Every tile's tab written out: the catalogue items by label and the user's own tiles by their
 * ids (`ownTileIds`), each missing entry as `main`.
 */
function completeItemTabs(
  group: Group,
  view: CardSettingsView,
  settings: unknown,
  ownTileIds: readonly string[] = [],
): Record<string, string> {
  const stored = readTextMap(isRecord(settings) ? settings.itemTabIds : undefined);
  const keys = [...group.items.map((item) => item.label), ...ownTileIds];
  return { ...stored, ...Object.fromEntries(keys.map((key) => [key, view.itemTabId(key)])) };
}

/** Removes a tab (never the last one); its items (and the user's own tiles, by id) go to the first remaining tab. */
export function removeTab(group: Group, settings: unknown, tabId: string, ownTileIds: readonly string[] = []): Partial<GroupSettings> {
  const view = readCardSettings(group, settings);
  const remaining = view.tabs.filter((tab) => tab.id !== tabId);
  if (view.tabs.length <= 1 || remaining.length === view.tabs.length) return {};
  const first = remaining[0].id;
  const itemTabIds = completeItemTabs(group, view, settings, ownTileIds);
  return {
    tabs: remaining,
    itemTabIds: plainMap(itemTabIds, (id) => (id === tabId ? first : (id as string))),
    activeTabId: view.activeTab.id === tabId ? first : view.activeTab.id,
  };
}

function replaceActiveTab(group: Group, settings: unknown, change: Partial<CardTab>): Partial<GroupSettings> {
  const { tabs, activeTab } = readCardSettings(group, settings);
  return { tabs: tabs.map((tab) => (tab.id === activeTab.id ? { ...tab, ...change } : tab)) };
}

/** Gives the active tab the typed label; an empty label reads "Untitled". */
export function renameActiveTab(group: Group, settings: unknown, text: string): Partial<GroupSettings> {
  return replaceActiveTab(group, settings, { label: text === "" ? "Untitled" : text });
}

export function recolourActiveTab(group: Group, settings: unknown, tone: ToneName): Partial<GroupSettings> {
  return replaceActiveTab(group, settings, { tone });
}

/**
 * Assigns the tile (a catalogue item's label or one of the user's own tiles' id) to the active
 * tab; every other tile keeps its tab, written out explicitly.
 */
export function moveItemToActiveTab(
  group: Group,
  settings: unknown,
  key: string,
  ownTileIds: readonly string[] = [],
): Partial<GroupSettings> {
  const view = readCardSettings(group, settings);
  return { itemTabIds: { ...completeItemTabs(group, view, settings, ownTileIds), [key]: view.activeTab.id } };
}

function storedItemIcons(settings: unknown): Record<string, string> {
  return readTextMap(isRecord(settings) ? settings.itemIcons : undefined);
}

export function setItemIcon(_group: Group, settings: unknown, label: string, icon: IconName): Partial<GroupSettings> {
  return { itemIcons: { ...storedItemIcons(settings), [label]: icon } };
}

export function resetItemIcon(_group: Group, settings: unknown, label: string): Partial<GroupSettings> {
  return { itemIcons: Object.fromEntries(Object.entries(storedItemIcons(settings)).filter(([name]) => name !== label)) };
}

/** Lays a partial record over one card's settings (its defaults when the map has none) in a new map. */
export function patchGroupSettings(map: GroupSettingsMap, groupId: string, patch: Partial<GroupSettings>): GroupSettingsMap {
  const group = GROUPS.find((candidate) => candidate.id === groupId);
  const current = map[groupId];
  const base = isRecord(current) ? current : group ? defaultSettingsFor(group) : {};
  return { ...map, [groupId]: { ...base, ...patch } };
}
