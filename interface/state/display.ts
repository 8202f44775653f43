// The display section's state in the live state.
import type { DisplayState } from "../model/display";
import { withView } from "./change";
import type { AppStore } from "./store";
import type { AppState } from "./types";

function changeDisplay(state: AppState, change: Partial<DisplayState>): AppState {
  return withView(state, { display: { ...state.view.display, ...change } });
}

/** Hands display changes to the store. */
export function displayReporter(store: AppStore): (change: Partial<DisplayState>) => void {
  return (change) => store.update((state) => changeDisplay(state, change));
}
