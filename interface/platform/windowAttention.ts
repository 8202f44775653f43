// Whether anyone is looking: the window is at rest while its page is hidden (minimised, on another workspace,
// covered by a full-screen window) or while another window has the keyboard focus. The root element carries
// `is-window-at-rest` meanwhile, and the theme holds its endless decorative motions where they are until the
// window is looked at again, so a window left open costs nothing between its frames.

export const AT_REST_CLASS = "is-window-at-rest";

/** Marks the document's root while the window is at rest; returns the function that stops watching. */
export function markWindowAtRest(page: Window = window): () => void {
  const { document } = page;
  const update = () => {
    const atRest = document.visibilityState === "hidden" || !document.hasFocus();
    document.documentElement.classList.toggle(AT_REST_CLASS, atRest);
  };
  const events = ["focus", "blur"] as const;
  for (const name of events) page.addEventListener(name, update);
  document.addEventListener("visibilitychange", update);
  update();
  return () => {
    for (const name of events) page.removeEventListener(name, update);
    document.removeEventListener("visibilitychange", update);
    document.documentElement.classList.remove(AT_REST_CLASS);
  };
}
