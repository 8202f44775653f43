// The app drawer's lists: every tile by card (catalogue items, then the user's own), filtered by
// the search text with the user's locale rules for lower-casing, and the counts of ready and
// in-development tiles.

import { GROUPS, isItemReady, type Group } from "../../model/catalogue";
import { cardTiles, type CardTile } from "../../model/cardTiles";
import { customItemsOf, type CustomItemsMap } from "../../model/customItems";

export interface DrawerGroup {
  group: Group;
  items: readonly CardTile[];
}

/** The locale when it is a valid language tag; else none, so the default rules apply (a "C" locale is no tag). */
function usableLocale(locale: string | undefined): string | undefined {
  try {
    return Intl.getCanonicalLocales(locale)[0];
  } catch {
    return undefined;
  }
}

/**
 * The cards with the tiles whose "{title} {label}" holds the trimmed search text, both
 * lower-cased by `locale`; cards without a matching tile are left out. Catalogue order
 * throughout, each card's own tiles after its catalogue items.
 */
export function drawerGroups(search: string, systemLocale: string | undefined, customItems: CustomItemsMap = {}): DrawerGroup[] {
  const locale = usableLocale(systemLocale);
  const wanted = search.trim().toLocaleLowerCase(locale);
  return GROUPS.map((group) => ({
    group,
    items: cardTiles(group, customItems).filter((tile) => `${group.title} ${tile.label}`.toLocaleLowerCase(locale).includes(wanted)),
  })).filter(({ items }) => items.length > 0);
}

/** How many tiles of every card are ready and how many are in development; the user's own tiles all count as ready. */
export function catalogueCounts(customItems: CustomItemsMap = {}): { ready: number; inDevelopment: number } {
  const items = GROUPS.flatMap((group) => group.items.map((item) => isItemReady(item, group)));
  const ready = items.filter(Boolean).length;
  const own = GROUPS.reduce((sum, group) => sum + customItemsOf(customItems, group.id).length, 0);
  return { ready: ready + own, inDevelopment: items.length - ready };
}
