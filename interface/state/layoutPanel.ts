// Opening the Edit Layout panel, on the tab it last showed or on a given one.

import type { AppState, LayoutTab } from "./appState";
import { withView } from "./change";
import { setPopups } from "./popups";

export function openLayoutPanel(state: AppState, tab?: LayoutTab): AppState {
  const opened = setPopups(state, { layoutPanel: true });
  if (tab === undefined || opened.view.layoutPanel.tab === tab) return opened;
  return withView(opened, { layoutPanel: { ...opened.view.layoutPanel, tab } });
}
