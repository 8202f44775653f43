import { useEffect, useRef } from "react";
import { inDevelopmentText, isItemReady, itemDescription, type Group } from "../../model/catalogue";
import { blockLine, tileBlock, tileDescription, type CardTile, type InstalledApps } from "../../model/cardTiles";
import { readCardSettings } from "../../model/groupSettings";
import type { InstalledApp } from "../../platform/ownTiles";
import type { AppState } from "../../state/types";
import { closeAppDrawer, setAppDrawerSearch } from "../../state/appDrawer";
import { openItem } from "../../state/cards";
import { installedApps } from "../../state/ownTiles";
import { useAppState, useStore } from "../../state/store";
import { ADD_TILE_ACTIONS, openOwnTile, startAddingTile } from "../tiles/tileActions";
import { TileGlyph, appOf } from "../tiles/TileGlyph";
import { catalogueCounts, drawerGroups } from "./drawerGroups";

const selectDrawer = ({ view, workspace }: AppState) => ({
  open: view.popups.appDrawer,
  search: view.appDrawer.search,
  groupSettings: workspace.groupSettings,
  customItems: workspace.customItems,
  selectedGroupId: view.selectedGroupId,
  hosted: view.tiles.hosted,
  applications: view.tiles.applications,
});

interface DrawerItemProps {
  group: Group;
  tile: CardTile;
  settings: unknown;
  apps: InstalledApps;
  applications: readonly InstalledApp[] | null;
}

function DrawerItem({ group, tile, settings, apps, applications }: DrawerItemProps) {
  const store = useStore();
  const block = tile.custom ? tileBlock(tile.custom, apps) : null;
  const ready = tile.item ? isItemReady(tile.item, group) : block === null;
  const view = readCardSettings(group, settings);
  const title = tile.item
    ? ready
      ? itemDescription(tile.item)
      : inDevelopmentText(tile.label)
    : (blockLine(block) ?? tileDescription(tile, block, appOf(tile.custom, applications)?.genericName));
  function open(): void {
    if (!ready) return;
    if (tile.item) {
      const item = tile.item;
      store.update((state) => closeAppDrawer(openItem(state, group, item)));
      return;
    }
    store.update(closeAppDrawer);
    openOwnTile(store, group, tile.custom);
  }
  return (
    <button
      type="button"
      className={["app-drawer-item", tile.custom && "is-own-tile", !ready && "is-unavailable"].filter(Boolean).join(" ")}
      aria-disabled={ready ? undefined : true}
      title={title}
      onClick={open}
    >
      <span className={`item-icon tone-${tile.tone}`} aria-hidden="true">
        <TileGlyph tile={tile} view={view} applications={applications} />
      </span>
      <span className="app-drawer-item-label">{tile.label}</span>
      {tile.item && !ready && <span className="app-availability-badge">Soon</span>}
    </button>
  );
}

/** The app drawer: every tile by card, searchable; its search field takes the focus when it opens. */
export function AppDrawer() {
  const store = useStore();
  const { open, search, groupSettings, customItems, selectedGroupId, hosted, applications } = useAppState(selectDrawer);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open]);

  if (!open) return null;
  const groups = drawerGroups(search, navigator.language, customItems);
  const counts = catalogueCounts(customItems);
  const apps = installedApps({ hosted, applications });

  return (
    <section className="app-drawer" aria-label="All Apps Drawer" data-popup-boundary="">
      <header className="app-drawer-header">
        <span className="app-drawer-mark" aria-hidden="true">
          ▦
        </span>
        <div className="app-drawer-titles">
          <strong>All Apps</strong>
          <small>{`${counts.ready} Ready · ${counts.inDevelopment} In Development`}</small>
        </div>
        <button type="button" className="app-drawer-close" aria-label="Close All Apps" onClick={() => store.update(closeAppDrawer)}>
          ×
        </button>
      </header>
      <label className="app-drawer-search">
        <span>Search Apps</span>
        <input
          ref={field}
          type="text"
          value={search}
          placeholder="Search Apps, Connectors, And Tools"
          onChange={(event) => {
            const drawerSearch = event.currentTarget.value;
            store.update((state) => setAppDrawerSearch(state, drawerSearch));
          }}
        />
      </label>
      <div className="app-drawer-own-actions" role="group" aria-label="Your Tiles">
        {ADD_TILE_ACTIONS.map(([kind, label]) => (
          <button key={kind} type="button" onClick={() => startAddingTile(store, selectedGroupId, kind)}>
            {label}
          </button>
        ))}
      </div>
      <div className="app-drawer-groups">
        {groups.map(({ group, items }) => (
          <section key={group.id} className="app-drawer-group" aria-label={`${group.title} Apps`}>
            <h3>{group.title}</h3>
            <div className="app-drawer-items">
              {items.map((tile) => (
                <DrawerItem
                  key={tile.key}
                  group={group}
                  tile={tile}
                  settings={groupSettings[group.id]}
                  apps={apps}
                  applications={applications}
                />
              ))}
            </div>
          </section>
        ))}
      </div>
    </section>
  );
}
