// A card's tiles as the views draw them: its catalogue items followed by the user's own tiles,
// filtered by the active tab and ordered by the card's sort mode; whether each can open; what
// its description says; and the counts the card's status line and the app drawer show.

import { isItemReady, itemDescription, type Group, type IconName, type Item } from "./catalogue";
import { customItemsOf, type CustomItem, type CustomItemsMap } from "./customItems";
import { readCardSettings, sortedTiles } from "./groupSettings";

export type CardTile =
  | { key: string; label: string; tone: string; item: Item; custom?: undefined }
  | { key: string; label: string; tone: string; custom: CustomItem; item?: undefined };

/** What the interface knows about the applications installed on this device. */
export interface InstalledApps {
  /** Whether the interface runs inside the host, which alone can list and start applications and open folders. */
  hosted: boolean;
  /** The installed applications' desktop entry ids; null until they have been listed. */
  ids: ReadonlySet<string> | null;
}

/** Why one of the user's own tiles cannot open here, or null when it can. */
export type TileBlock = null | "not-installed" | "needs-host";

export const NOT_INSTALLED_LINE = "Not Installed On This Device";
export const NEEDS_HOST_LINE = "Opens Only In The Nestglow App";

/** Every tile of the card: catalogue items in catalogue order, then the user's own in the order added. */
export function cardTiles(group: Group, customItems: CustomItemsMap): CardTile[] {
  return [
    ...group.items.map((item): CardTile => ({ key: item.label, label: item.label, tone: item.tone, item })),
    ...customItemsOf(customItems, group.id).map((custom): CardTile => ({ key: custom.id, label: custom.label, tone: custom.tone, custom })),
  ];
}

/** The card's tiles in its active tab, stably ordered by its sort mode; `manual` puts the user's own after the catalogue's. */
export function shownTiles(group: Group, settings: unknown, customItems: CustomItemsMap): CardTile[] {
  const view = readCardSettings(group, settings);
  const inTab = cardTiles(group, customItems).filter((tile) => view.itemTabId(tile.key) === view.activeTab.id);
  return sortedTiles(inTab, view.sort);
}

/** The ids of the card's own tiles, for the tab operations that write every tile's tab out. */
export function ownTileIds(customItems: CustomItemsMap, groupId: string): string[] {
  return customItemsOf(customItems, groupId).map((custom) => custom.id);
}

/** Whether one of the user's own tiles can open here: links always; applications and folders only inside the host, an application only while installed. */
export function tileBlock(custom: CustomItem, apps: InstalledApps): TileBlock {
  if (custom.target.kind === "link") return null;
  if (!apps.hosted) return "needs-host";
  if (custom.target.kind === "app" && apps.ids !== null && !apps.ids.has(custom.target.appId)) return "not-installed";
  return null;
}

export function blockLine(block: TileBlock): string | undefined {
  if (block === "not-installed") return NOT_INSTALLED_LINE;
  if (block === "needs-host") return NEEDS_HOST_LINE;
  return undefined;
}

/** A tile's icon name: the user's choice for a catalogue item, else its own. */
export function tileIcon(tile: CardTile, itemIcon: (item: Item) => IconName): IconName {
  return tile.item ? itemIcon(tile.item) : tile.custom.icon;
}

/** The address's host, as the description of a link names it. */
function hostOf(url: string): string {
  try {
    return new URL(url).host;
  } catch {
    return url;
  }
}

/** The description panel's text for one of the user's own tiles. */
export function customDescription(custom: CustomItem, block: TileBlock, genericName?: string): string {
  if (block !== null) return `${blockLine(block)}.`;
  switch (custom.target.kind) {
    case "link":
      return `Opens ${hostOf(custom.target.url)} In Your Browser.`;
    case "app":
      return genericName ? `${genericName}. Opens With Your Desktop’s Launcher.` : "Opens With Your Desktop’s Launcher.";
    case "folder":
      return "Opens This Folder In Your File Manager.";
  }
}

/** The description panel's text for any tile. */
export function tileDescription(tile: CardTile, block: TileBlock, genericName?: string): string {
  return tile.item ? itemDescription(tile.item) : customDescription(tile.custom, block, genericName);
}

/** Whether a tile opens: a catalogue item by the availability rule, one of the user's own unless blocked. */
export function isTileReady(group: Group, tile: CardTile, apps: InstalledApps): boolean {
  return tile.item ? isItemReady(tile.item, group) : tileBlock(tile.custom, apps) === null;
}

/** The card's status line: its own text, followed by how many of the user's tiles it holds. */
export function cardStatus(group: Group, customItems: CustomItemsMap): string {
  const count = customItemsOf(customItems, group.id).length;
  return count === 0 ? group.status : `${group.status} · ${count} Custom Tile${count === 1 ? "" : "s"}`;
}
