/** What the start menu's trigger shows: a figure box standing in for the companion. */
export function StartFigure() {
  return <span className="start-figure" aria-hidden="true" />;
}
