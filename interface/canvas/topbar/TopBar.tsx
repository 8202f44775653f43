/** The top bar: brand, clock, start menu, desktop and mood switchers, Edit Layout trigger, profile menu. */
export function TopBar() {
  return null;
}
