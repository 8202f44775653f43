// Moving between tabs of a tab list with the keyboard: the arrows step (wrapping round),
// Home and End go to the first and last tab.

/** The index of the tab a key moves to from `index` among `count` tabs, or null for a key that moves nothing. */
export function tabIndexAfterKey(key: string, index: number, count: number): number | null {
  switch (key) {
    case "ArrowRight":
      return (index + 1) % count;
    case "ArrowLeft":
      return (index - 1 + count) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return null;
  }
}
