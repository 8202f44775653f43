/** The canvas context menu, at the pointer while it is open. */
export function ContextMenu() {
  return null;
}
