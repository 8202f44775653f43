// The usual menu keys, as pure rules: which keys open a menu from its trigger, and where focus
// goes among a menu's items for each key.

/** Keys on a trigger that open its menu and put focus on the first item. */
export const OPENING_KEYS: readonly string[] = ["Enter", " ", "ArrowDown"];

/**
 * The index of the item to focus after `key`, given the focused item's index (-1 when none has
 * focus) and how many items there are; null when the key does not move focus. Arrows wrap around.
 */
export function nextMenuIndex(key: string, current: number, count: number): number | null {
  if (count <= 0) return null;
  switch (key) {
    case "ArrowDown":
      return current < 0 ? 0 : (current + 1) % count;
    case "ArrowUp":
      return current < 0 ? count - 1 : (current - 1 + count) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}
