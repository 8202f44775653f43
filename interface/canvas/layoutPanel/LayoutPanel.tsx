/** The Edit Layout panel, attached below the top bar or detached. */
export function LayoutPanel() {
  return null;
}
