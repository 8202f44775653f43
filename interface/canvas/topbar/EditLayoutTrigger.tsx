import type { AppState } from "../../state/types";
import { toggleLayoutPanel } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";

const selectOpen = ({ view }: AppState) => view.popups.layoutPanel;

/** Opens and closes the Edit Layout panel; marked active while the panel is open. */
export function EditLayoutTrigger() {
  const store = useStore();
  const open = useAppState(selectOpen);
  return (
    <button
      type="button"
      className={open ? "edit-layout-trigger is-active" : "edit-layout-trigger"}
      aria-expanded={open}
      data-popup-boundary=""
      onClick={() => store.update(toggleLayoutPanel)}
    >
      Edit Layout
    </button>
  );
}
