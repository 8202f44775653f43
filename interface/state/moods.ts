// The mood collection's edits from the Moods tab. Each edit leaves its message in the curator note.

import type { Mood } from "../model/catalogue";
import { withWorkspace } from "./change";
import { freeDesktopId } from "./desktops";
import type { AppState } from "./types";
import { setCuratorNote } from "./workspaceNotes";

export const MOOD_NOTES = {
  added: "AI Added Gentle Morning From Your Recent Calm And Planning Sessions.",
  changed: "Mood Updated. This Is A Visual Personalization Mockup.",
  keepOne: "Keep At Least One Mood Available.",
  removed: "Selected Mood Removed From This Prototype.",
} as const;

export function selectMood(state: AppState, moodId: string): AppState {
  return state.workspace.moodId === moodId ? state : withWorkspace(state, { moodId });
}

/** Appends "Gentle Morning" as `gentle-{n}` (n the list's length plus one, or the next number not taken) and selects it. */
export function addSuggestedMood(state: AppState): AppState {
  const { moodOptions } = state.workspace;
  const mood: Mood = {
    id: freeDesktopId(moodOptions, "gentle-", moodOptions.length + 1),
    label: "Gentle Morning",
    title: "Start With A Softer Rhythm.",
  };
  return setCuratorNote(withWorkspace(state, { moodOptions: [...moodOptions, mood], moodId: mood.id }), MOOD_NOTES.added);
}

/** Renames every mood with the selected id; the id stays. */
export function changeSelectedMood(state: AppState): AppState {
  const { moodOptions, moodId } = state.workspace;
  const changed = moodOptions.map((mood) =>
    mood.id === moodId ? { ...mood, label: "Custom Calm", title: "A Workspace Shaped Around You." } : mood,
  );
  return setCuratorNote(withWorkspace(state, { moodOptions: changed }), MOOD_NOTES.changed);
}

/** Removes every mood with the selected id and selects the first one left; the last mood stays. */
export function removeSelectedMood(state: AppState): AppState {
  const { moodOptions, moodId } = state.workspace;
  const remaining = moodOptions.filter((mood) => mood.id !== moodId);
  if (moodOptions.length <= 1 || remaining.length === 0) return setCuratorNote(state, MOOD_NOTES.keepOne);
  return setCuratorNote(withWorkspace(state, { moodOptions: remaining, moodId: remaining[0].id }), MOOD_NOTES.removed);
}
