/** The floating panels that are open. */
export function FloatingPanels() {
  return null;
}
