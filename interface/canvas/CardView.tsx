import { memo, useCallback, useEffect, useRef, useState, type CSSProperties, type MouseEvent, type PointerEvent } from "react";
import {
  OBSIDIAN_TOOLTIP,
  inDevelopmentText,
  isItemReady,
  isObsidianItem,
  toneColor,
  type Group,
  type Item,
  type Position,
  type Size,
} from "../model/catalogue";
import { blockLine, cardStatus, shownTiles, tileBlock, tileDescription, type CardTile, type InstalledApps } from "../model/cardTiles";
import { customItemsOf, type CustomItem } from "../model/customItems";
import { addTab, readCardSettings, type CardOutline, type GroupSettings } from "../model/groupSettings";
import type { InstalledApp } from "../platform/ownTiles";
import { installedApps } from "../state/ownTiles";
import { Icon } from "../theme/Icon";
import { frameShadowImage, takesStretchedShadow, type FrameShadow } from "../theme/frameShadow";
import type { AppState } from "../state/types";
import { hideCard, openItem, patchCardSettings, selectCard, toggleCollapsed } from "../state/cards";
import { isCardMenuOpen, toggleCardMenu } from "../state/popups";
import { useAppState, useStore } from "../state/store";
import { isStacked } from "./board";
import { CardOptionsMenu } from "./CardOptionsMenu";
import { useFeatureParts } from "./featureParts";
import { cardHeightPx, cardWidthPx, formatUnits, itemColumns, positionOf, sizeOf, type PlacementMode } from "../model/geometry";
import { RESIZE_HANDLES } from "./gestures";
import { openOwnTile, startAddingTile } from "./tiles/tileActions";
import { TileGlyph, appOf } from "./tiles/TileGlyph";
import { useCardGestures } from "./useCardGestures";
import { useCardKeys } from "./useCardKeys";
import { usePressToggle } from "./usePressToggle";

/** How long a click on the Obsidian tile waits for a second click before opening the connector. */
const singleClickDelayMs = 220;

/** What one card draws, read from the live state. */
export interface CardSlice {
  position: Readonly<Position>;
  size: Readonly<Size>;
  collapsed: boolean;
  selected: boolean;
  resizing: boolean;
  menuOpen: boolean;
  magnetized: boolean;
  mode: PlacementMode;
  settings: GroupSettings | undefined;
  cardUiScale: number;
  /** The board stacks its cards (narrow window) instead of placing them: no moving or resizing. */
  stacked: boolean;
  /** The user's own tiles on this card. */
  ownTiles: readonly CustomItem[];
  hosted: boolean;
  applications: readonly InstalledApp[] | null;
  /** A failed opening of one of this card's own tiles, shown in place of its status. */
  notice: string | null;
}

export function selectCardSlice(state: AppState, groupId: string): CardSlice {
  const { workspace, view } = state;
  const selected = view.selectedGroupId === groupId;
  return {
    position: positionOf(workspace.positions, groupId),
    size: sizeOf(workspace.sizes, groupId),
    collapsed: workspace.collapsedGroups[groupId] === true,
    selected,
    resizing: view.gesture.resizingGroupId === groupId,
    menuOpen: isCardMenuOpen(view.popups, groupId),
    magnetized: view.gesture.dragging && selected && (view.gesture.magnet.horizontal || view.gesture.magnet.vertical),
    mode: workspace.mode,
    settings: workspace.groupSettings[groupId],
    cardUiScale: workspace.cardUiScale,
    stacked: isStacked(view.windowSize),
    ownTiles: customItemsOf(workspace.customItems, groupId),
    hosted: view.tiles.hosted,
    applications: view.tiles.applications,
    notice: view.tiles.notice?.groupId === groupId ? view.tiles.notice.text : null,
  };
}

/** Outlines whose outer shadow is the same for every state, so it can be drawn once as a bitmap. */
const bitmapShadowOutlines: ReadonlySet<CardOutline> = new Set<CardOutline>(["soft", "solid"]);

/**
 * The card's outer shadow as a bitmap, where it is placed (not stacked) and its outline allows. A small card being
 * resized keeps its box shadow until it is let go, rather than drawing a bitmap for every size it passes.
 */
export function shadowImageOf(slice: CardSlice, outline: CardOutline): FrameShadow | null {
  if (slice.stacked || !bitmapShadowOutlines.has(outline)) return null;
  const width = cardWidthPx(slice.size.width);
  const height = cardHeightPx(slice.size.height, slice.collapsed);
  if (slice.resizing && !takesStretchedShadow(width, height)) return null;
  return frameShadowImage(width, height);
}

function cardStyle(
  slice: CardSlice,
  tabColor: string | undefined,
  cardColor: string | undefined,
  shadow: FrameShadow | null,
): CSSProperties {
  const { position, size, collapsed, cardUiScale } = slice;
  return {
    left: `${position.x}%`,
    top: `${position.y}%`,
    width: cardWidthPx(size.width),
    height: cardHeightPx(size.height, collapsed),
    "--icon-columns": itemColumns(size.width),
    "--card-tab-color": tabColor,
    "--card-color": cardColor,
    "--card-ui-scale": cardUiScale,
    "--frame-shadow-image": shadow === null ? undefined : `url("${shadow.image}")`,
  } as CSSProperties;
}

/** Drawn again only when its own slice of the state changes, so moving one card does not redraw the others. */
export const CardView = memo(function CardView({ group }: { group: Group }) {
  const select = useCallback((state: AppState) => selectCardSlice(state, group.id), [group.id]);
  const slice = useAppState(select);
  const { size, collapsed, selected, resizing, menuOpen, magnetized, mode, settings, stacked, ownTiles, applications, notice } = slice;
  const store = useStore();
  const { launchObsidian } = useFeatureParts();
  const gestures = useCardGestures(store, group.id, !stacked);
  const keys = useCardKeys(store, group.id, !stacked);
  const view = readCardSettings(group, settings);
  const customItems = { [group.id]: ownTiles as CustomItem[] };
  const apps: InstalledApps = installedApps(slice);
  const [describedKey, setDescribedKey] = useState<string | null>(null);
  const [iconTarget, setIconTarget] = useState(group.items[0]?.label ?? "");
  const pendingClick = useRef<ReturnType<typeof setTimeout> | null>(null);
  const title = group.title;

  useEffect(
    () => () => {
      if (pendingClick.current !== null) clearTimeout(pendingClick.current);
    },
    [],
  );

  const collapse = usePressToggle(() => store.update((state) => toggleCollapsed(state, group.id)));
  const more = usePressToggle(() => store.update((state) => toggleCardMenu(state, group.id)));

  function cancelPendingClick(): void {
    if (pendingClick.current === null) return;
    clearTimeout(pendingClick.current);
    pendingClick.current = null;
  }

  function open(item: Item): void {
    store.update((state) => openItem(state, group, item));
  }

  function clickTile(tile: CardTile): void {
    if (tile.item) clickItem(tile.item);
    else if (tileBlock(tile.custom, apps) === null) openOwnTile(store, group, tile.custom);
  }

  function clickItem(item: Item): void {
    if (!isItemReady(item, group)) return;
    if (!isObsidianItem(group, item)) {
      open(item);
      return;
    }
    cancelPendingClick();
    pendingClick.current = setTimeout(() => {
      pendingClick.current = null;
      open(item);
    }, singleClickDelayMs);
  }

  function doubleClickItem(item: Item | undefined): void {
    if (!item || !isObsidianItem(group, item)) return;
    cancelPendingClick();
    launchObsidian(store);
  }

  function contextMenuItem(event: MouseEvent, item: Item | undefined): void {
    if (!item) return;
    const ready = isItemReady(item, group);
    if (ready && !isObsidianItem(group, item)) return;
    event.preventDefault();
    if (ready) launchObsidian(store);
  }

  const stopPress = (event: PointerEvent) => event.stopPropagation();
  const tiles = collapsed ? [] : shownTiles(group, settings, customItems);
  const described = tiles.find((tile) => tile.key === describedKey);
  const shadow = shadowImageOf(slice, view.outline);
  const className = [
    "icon-group",
    group.className,
    `card-background-${view.background}`,
    `card-outline-${view.outline}`,
    selected && "is-selected",
    magnetized && "is-magnetized",
    collapsed && "is-collapsed",
    menuOpen && "is-menu-open",
    shadow !== null && "has-shadow-image",
    shadow?.stretched && "has-stretched-shadow",
  ]
    .filter(Boolean)
    .join(" ");

  return (
    <section
      className={className}
      data-group-id={group.id}
      aria-label={title}
      style={cardStyle(slice, toneColor(view.activeTab.tone), toneColor(view.cardColor), shadow)}
      tabIndex={-1}
      onPointerDown={() => store.update((state) => selectCard(state, group.id))}
      {...keys}
    >
      <div className="card-tab-strip" role="tablist" aria-label={`${title} Tabs`}>
        {view.tabs.map((tab) => {
          const active = tab.id === view.activeTab.id;
          return (
            <button
              key={tab.id}
              type="button"
              role="tab"
              className={active ? "card-tab is-active" : "card-tab"}
              aria-selected={active}
              style={{ "--tab-color": toneColor(tab.tone) } as CSSProperties}
              onPointerDown={stopPress}
              onClick={() => store.update((state) => patchCardSettings(state, group.id, { activeTabId: tab.id }))}
            >
              {tab.label}
            </button>
          );
        })}
        <button
          type="button"
          className="card-tab-add"
          aria-label={`Add Tab To ${title}`}
          onPointerDown={stopPress}
          onClick={() => store.update((state) => patchCardSettings(state, group.id, addTab(group, settings, Date.now())))}
        >
          +
        </button>
      </div>

      <header className="group-header">
        <button
          type="button"
          className="group-title-drag"
          title="Drag This Card"
          aria-label={mode === "location" ? `Select ${title} To Place` : `Move ${title}`}
          {...gestures.grip}
        >
          <span className="group-window-mark">
            <Icon name={view.cardIcon} />
          </span>
          <span className="group-title-copy">
            <span className="group-title-name">{title}</span>
          </span>
          <span className="group-drag-affordance">Drag</span>
          <span className="handle-glyph" aria-hidden="true">
            ⠿
          </span>
        </button>
        <div className="group-title">
          <p className="eyebrow">{group.subtitle}</p>
          <h2>{title}</h2>
        </div>
        <button type="button" className="group-collapse" aria-label={`${collapsed ? "Expand" : "Collapse"} ${title}`} {...collapse}>
          {collapsed ? "⌄" : "⌃"}
        </button>
        <button
          type="button"
          className="group-more"
          aria-label={`More Options For ${title}`}
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          data-popup-boundary=""
          {...more}
        >
          •••
        </button>
        <button
          type="button"
          className="group-close"
          aria-label={`Hide ${title}`}
          title="Hide Card"
          onPointerDown={stopPress}
          onClick={() => store.update((state) => hideCard(state, group.id))}
        >
          ×
        </button>
      </header>

      <div className="group-bottom-accent" aria-hidden="true" />

      {menuOpen && (
        <CardOptionsMenu
          group={group}
          settings={settings}
          view={view}
          expanded={!collapsed}
          iconTarget={iconTarget}
          onIconTarget={setIconTarget}
          onPatch={(patch) => store.update((state) => patchCardSettings(state, group.id, patch))}
          ownTiles={ownTiles}
          onAddTile={(kind) => startAddingTile(store, group.id, kind)}
        />
      )}

      {!collapsed && (
        <>
          <div className="item-grid" tabIndex={0} aria-label={`${title} Icons; Scroll To See More`}>
            {tiles.map((tile) => {
              const block = tile.custom ? tileBlock(tile.custom, apps) : null;
              const ready = tile.item ? isItemReady(tile.item, group) : block === null;
              const tooltip = tile.item
                ? !ready
                  ? inDevelopmentText(tile.label)
                  : isObsidianItem(group, tile.item)
                    ? OBSIDIAN_TOOLTIP
                    : undefined
                : (blockLine(block) ?? tile.label);
              return (
                <button
                  key={tile.key}
                  type="button"
                  className={["desktop-item", tile.custom && "is-own-tile", !ready && "is-unavailable"].filter(Boolean).join(" ")}
                  aria-disabled={ready ? undefined : true}
                  data-tile-id={tile.custom?.id}
                  title={tooltip}
                  onPointerEnter={() => setDescribedKey(tile.key)}
                  onPointerLeave={() => setDescribedKey(null)}
                  onFocus={() => setDescribedKey(tile.key)}
                  onBlur={() => setDescribedKey(null)}
                  onClick={() => clickTile(tile)}
                  onDoubleClick={() => doubleClickItem(tile.item)}
                  onContextMenu={(event) => contextMenuItem(event, tile.item)}
                >
                  <span className={`item-icon tone-${tile.tone}`} aria-hidden="true">
                    <TileGlyph tile={tile} view={view} applications={applications} />
                  </span>
                  <span className="item-label">{tile.label}</span>
                  {tile.item && !ready && <span className="app-availability-badge">Soon</span>}
                </button>
              );
            })}
            {tiles.length === 0 && <p className="card-tab-empty">This Tab Is Empty. Use The Card Menu To Add Icons Here.</p>}
            {described && (
              <div className="item-hover-description" role="status">
                <span className="item-hover-about">About {described.label}</span>
                <span className="item-hover-text">
                  {tileDescription(
                    described,
                    described.custom ? tileBlock(described.custom, apps) : null,
                    described.custom && appOf(described.custom, applications)?.genericName,
                  )}
                </span>
              </div>
            )}
          </div>

          <p className={notice === null ? "group-status" : "group-status is-notice"} role={notice === null ? undefined : "alert"}>
            <span className="status-dot" aria-hidden="true" />
            {notice ?? cardStatus(group, customItems)}
          </p>

          {resizing && (
            <output className="card-size-readout" aria-live="polite">
              {`${formatUnits(size.width)} × ${formatUnits(size.height)}`}
            </output>
          )}

          {!stacked &&
            RESIZE_HANDLES.map((handle) => (
              <span
                key={handle.direction}
                className={`resize-hit-area resize-${handle.direction}`}
                title={`Resize ${title}; Hold Control To Keep Its Aspect Ratio`}
                {...gestures.resizeArea(handle)}
              />
            ))}
        </>
      )}
    </section>
  );
});
