import { useState } from "react";
import { KIND_DEFAULTS, type CustomItem } from "../../model/customItems";
import type { CardTile } from "../../model/cardTiles";
import type { CardSettingsView } from "../../model/groupSettings";
import type { InstalledApp } from "../../platform/ownTiles";
import { Icon } from "../../theme/Icon";
import { ItemGlyph } from "../ItemGlyph";

/** The installed application an application tile starts, when it has been listed. */
export function appOf(custom: CustomItem, applications: readonly InstalledApp[] | null): InstalledApp | undefined {
  const { target } = custom;
  return target.kind === "app" ? applications?.find((app) => app.id === target.appId) : undefined;
}

/**
 * One of the user's own tiles' picture: an application's own icon while the tile keeps the
 * application icon it started with (and the picture loads), else the glyph of its icon.
 */
function OwnTileGlyph({ custom, app }: { custom: CustomItem; app: InstalledApp | undefined }) {
  const [imageFailed, setImageFailed] = useState(false);
  if (app?.icon && custom.icon === KIND_DEFAULTS.app.icon && !imageFailed) {
    return <img src={app.icon} alt="" draggable={false} onError={() => setImageFailed(true)} />;
  }
  return <Icon name={custom.icon} />;
}

/** Any tile's picture: a catalogue item's image or chosen icon, or one of the user's own tiles' picture. */
export function TileGlyph({
  tile,
  view,
  applications,
}: {
  tile: CardTile;
  view: CardSettingsView;
  applications: readonly InstalledApp[] | null;
}) {
  if (tile.item) {
    return <ItemGlyph item={tile.item} icon={view.itemIcon(tile.item)} overridden={view.itemIconOverride(tile.item.label) !== undefined} />;
  }
  return <OwnTileGlyph custom={tile.custom} app={appOf(tile.custom, applications)} />;
}
