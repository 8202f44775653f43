// The cards on the board: selecting one, collapsing and hiding it, changing its saved settings,
// and opening one of its items.

import { isItemReady, isObsidianItem, isSunoGroupId, sunoStepOf, type Group, type Item } from "../model/catalogue";
import { patchGroupSettings, type GroupSettings } from "../model/groupSettings";
import { withView, withWorkspace } from "./change";
import { openPanel, setPopups } from "./popups";
import { openSunoStudio } from "./suno";
import type { AppState } from "./types";

export function selectCard(state: AppState, groupId: string): AppState {
  return state.view.selectedGroupId === groupId ? state : withView(state, { selectedGroupId: groupId });
}

export function toggleCollapsed(state: AppState, groupId: string): AppState {
  const { collapsedGroups } = state.workspace;
  return withWorkspace(state, { collapsedGroups: { ...collapsedGroups, [groupId]: !collapsedGroups[groupId] } });
}

/** Hides the card on every desktop and closes an open card menu. */
export function hideCard(state: AppState, groupId: string): AppState {
  const { hiddenGroupIds } = state.workspace;
  const hidden = hiddenGroupIds.includes(groupId) ? state : withWorkspace(state, { hiddenGroupIds: [...hiddenGroupIds, groupId] });
  return setPopups(hidden, { cardMenu: null });
}

export function patchCardSettings(state: AppState, groupId: string, patch: Partial<GroupSettings>): AppState {
  return withWorkspace(state, { groupSettings: patchGroupSettings(state.workspace.groupSettings, groupId, patch) });
}

/**
 * Opens a ready item: the Obsidian tile opens the connector panel; a Suno tile opens the
 * Suno studio at its step (the lyrics step becomes the style step for an instrumental project).
 * Either way the item's card becomes the selected card. Items in development do nothing.
 */
export function openItem(state: AppState, group: Group, item: Item): AppState {
  if (!isItemReady(item, group)) return state;
  if (isObsidianItem(group, item)) return selectCard(openPanel(state, "obsidian"), group.id);
  if (!isSunoGroupId(group.id)) return state;
  return selectCard(openSunoStudio(state, sunoStepOf(item.label)), group.id);
}
