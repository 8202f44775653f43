/** The dock at the foot of the window. */
export function Dock() {
  return null;
}
