// What the user's own tiles do outside the live state: opening a link, starting an application
// or opening a folder through the host, listing the installed applications, and adding tiles
// from the Add Tile panel. Failures go to the panel's status line or, for an opening, to the
// tile's card.

import type { Group } from "../../model/catalogue";
import { TILE_MESSAGES, linkAddress, type CustomItem, type CustomKind } from "../../model/customItems";
import { openOutside } from "../../platform/downloads";
import { chooseTileFolder, launchApplication, listApplications, openFolder, type InstalledApp } from "../../platform/ownTiles";
import { selectCard } from "../../state/cards";
import { addOwnTile, openTilePanel, setApplications, setTileNotice, setTileStatus } from "../../state/ownTiles";
import type { AppStore } from "../../state/store";

/** The three ways to add a tile, as the card menu and the app drawer offer them. */
export const ADD_TILE_ACTIONS: readonly [CustomKind, string][] = [
  ["app", "Add Application…"],
  ["link", "Add Link…"],
  ["folder", "Add Folder…"],
];

/** Opens the Add Tile panel for the card; for an application, the installed ones are listed. */
export function startAddingTile(store: AppStore, groupId: string, kind: CustomKind): void {
  store.update((state) => openTilePanel(state, groupId, kind));
  if (kind === "app") void listApplicationsOnce(store);
}

function messageOf(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== "" ? error.message : fallback;
}

/** Opens one of the user's own tiles and selects its card; a refusal shows in the card's status line. */
export function openOwnTile(store: AppStore, group: Group, custom: CustomItem): void {
  store.update((state) => setTileNotice(selectCard(state, group.id), null));
  const fail = (error: unknown) =>
    store.update((state) => setTileNotice(state, { groupId: group.id, text: messageOf(error, `${custom.label} Could Not Be Opened.`) }));
  const { target } = custom;
  if (target.kind === "link") openOutside(target.url);
  else if (target.kind === "app") launchApplication(target.appId).catch(fail);
  else openFolder(target.folderId).catch(fail);
}

let listing: Promise<void> | null = null;

/**
 * Lists the installed applications once per run, inside the host only; the list tells which
 * application tiles can open and gives their icons. A failed listing can be tried again.
 */
export function listApplicationsOnce(store: AppStore): Promise<void> {
  const { hosted, applications } = store.getState().view.tiles;
  if (!hosted || applications !== null) return Promise.resolve();
  listing ??= listApplications()
    .then((apps) => store.update((state) => setApplications(state, apps)))
    .catch((error) => store.update((state) => setTileStatus(state, messageOf(error, "Applications Could Not Be Listed."))))
    .finally(() => {
      listing = null;
    });
  return listing;
}

/** Lists the applications at start when any card holds an application tile, for their icons and availability. */
export function listApplicationsForTiles(store: AppStore): void {
  const { customItems } = store.getState().workspace;
  const anyApp = Object.values(customItems).some((items) => items.some((item) => item.target.kind === "app"));
  if (anyApp) void listApplicationsOnce(store);
}

/** Adds a link tile from the panel's fields; without a label the address's host names it. */
export function addLinkTile(store: AppStore, label: string, address: string): boolean {
  const url = linkAddress(address);
  if (url === null) {
    store.update((state) => setTileStatus(state, TILE_MESSAGES.link));
    return false;
  }
  const name = label.trim() || new URL(url).hostname.slice(0, 28);
  const before = store.getState().workspace.customItems;
  store.update((state) => addOwnTile(state, name, { kind: "link", url }, Date.now()));
  return store.getState().workspace.customItems !== before;
}

export function addApplicationTile(store: AppStore, app: InstalledApp): void {
  store.update((state) => addOwnTile(state, app.name.slice(0, 28), { kind: "app", appId: app.id }, Date.now()));
}

/** Shows the host's folder dialog and adds a tile named after the chosen folder. */
export async function addFolderTile(store: AppStore): Promise<void> {
  store.update((state) => setTileStatus(state, "Choose A Folder In The Dialog…"));
  try {
    const { folderId, name } = await chooseTileFolder();
    store.update((state) => addOwnTile(state, name.slice(0, 28), { kind: "folder", folderId }, Date.now()));
  } catch (error) {
    store.update((state) => setTileStatus(state, messageOf(error, "The Folder Could Not Be Added.")));
  }
}
