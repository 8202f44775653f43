// The usual menu keys, as pure rules: which keys open a menu from its trigger, and where focus
// goes among a menu's items for each key.

/** Keys on a trigger that open its menu and put focus on the first item. */
export const OPENING_KEYS: readonly string[] = ["Enter", " ", "ArrowDown"];

/** Which arrows step through the items: a menu's up and down, a tab list's left and right, or all four. */
export type ItemAxis = "vertical" | "horizontal" | "both";

const FORWARD: Readonly<Record<ItemAxis, readonly string[]>> = {
  vertical: ["ArrowDown"],
  horizontal: ["ArrowRight"],
  both: ["ArrowDown", "ArrowRight"],
};

const BACKWARD: Readonly<Record<ItemAxis, readonly string[]>> = {
  vertical: ["ArrowUp"],
  horizontal: ["ArrowLeft"],
  both: ["ArrowUp", "ArrowLeft"],
};

/**
 * The index of the item to focus after `key`, given the focused item's index (-1 when none has
 * focus) and how many items there are; null when the key does not move focus. Arrows wrap around.
 */
export function nextMenuIndex(key: string, current: number, count: number, axis: ItemAxis = "vertical"): number | null {
  if (count <= 0) return null;
  if (FORWARD[axis].includes(key)) return current < 0 ? 0 : (current + 1) % count;
  if (BACKWARD[axis].includes(key)) return current < 0 ? count - 1 : (current - 1 + count) % count;
  switch (key) {
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}
