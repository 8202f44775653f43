// The app drawer's lists: every catalogue item by card, filtered by the search text with the
// user's locale rules for lower-casing, and the counts of ready and in-development items.

import { GROUPS, isItemReady, type Group, type Item } from "../../model/catalogue";

export interface DrawerGroup {
  group: Group;
  items: readonly Item[];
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
 * The cards with the items whose "{title} {label}" holds the trimmed search text, both
 * lower-cased by `locale`; cards without a matching item are left out. Catalogue order throughout.
 */
export function drawerGroups(search: string, systemLocale: string | undefined): DrawerGroup[] {
  const locale = usableLocale(systemLocale);
  const wanted = search.trim().toLocaleLowerCase(locale);
  return GROUPS.map((group) => ({
    group,
    items: group.items.filter((item) => `${group.title} ${item.label}`.toLocaleLowerCase(locale).includes(wanted)),
  })).filter(({ items }) => items.length > 0);
}

/** How many items of the whole catalogue are ready and how many are in development. */
export function catalogueCounts(): { ready: number; inDevelopment: number } {
  const items = GROUPS.flatMap((group) => group.items.map((item) => isItemReady(item, group)));
  const ready = items.filter(Boolean).length;
  return { ready, inDevelopment: items.length - ready };
}
