import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { CURATOR_NOTE_FIRST } from "./workspaceNotes";
import { withWorkspace } from "./change";
import { addSuggestedMood, changeSelectedMood, MOOD_NOTES, removeSelectedMood, selectMood } from "./moods";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };

const ids = (state: AppState) => state.workspace.moodOptions.map((mood) => mood.id);
const only = (...moods: [string, string][]) =>
  withWorkspace(fresh, { moodOptions: moods.map(([id, label]) => ({ id, label, title: "T" })), moodId: moods[0][0] });

describe("mood actions", () => {
  it.each<[string, (state: AppState) => AppState, string[], string, string]>([
    [
      "add a suggestion to the six",
      addSuggestedMood,
      ["calm", "focus", "creative", "social", "night", "party", "gentle-7"],
      "gentle-7",
      MOOD_NOTES.added,
    ],
    [
      "add after removing a mood while gentle-7 exists takes the next free number",
      (s) => addSuggestedMood(removeSelectedMood(selectMood(addSuggestedMood(s), "calm"))),
      ["focus", "creative", "social", "night", "party", "gentle-7", "gentle-8"],
      "gentle-8",
      MOOD_NOTES.added,
    ],
    ["remove the selected calm", removeSelectedMood, ["focus", "creative", "social", "night", "party"], "focus", MOOD_NOTES.removed],
    ["remove the last mood", () => removeSelectedMood(only(["calm", "Calm"])), ["calm"], "calm", MOOD_NOTES.keepOne],
    ["select night", (s) => selectMood(s, "night"), ["calm", "focus", "creative", "social", "night", "party"], "night", CURATOR_NOTE_FIRST],
  ])("%s", (_case, action, moodIds, selected, note) => {
    const next = action(fresh);
    expect([ids(next), next.workspace.moodId, next.view.curatorNote]).toEqual([moodIds, selected, note]);
  });

  it("adds Gentle Morning with its title", () => {
    const added = addSuggestedMood(fresh).workspace.moodOptions.at(-1);
    expect(added).toEqual({ id: "gentle-7", label: "Gentle Morning", title: "Start With A Softer Rhythm." });
  });

  it("changes and removes every mood with the selected id", () => {
    const twins = only(["twin", "A"], ["other", "B"], ["twin", "C"]);
    const changed = changeSelectedMood(twins);
    expect(changed.workspace.moodOptions.map(({ id, label, title }) => [id, label, title])).toEqual([
      ["twin", "Custom Calm", "A Workspace Shaped Around You."],
      ["other", "B", "T"],
      ["twin", "Custom Calm", "A Workspace Shaped Around You."],
    ]);
    expect(changed.view.curatorNote).toBe(MOOD_NOTES.changed);
    const removed = removeSelectedMood(twins);
    expect([ids(removed), removed.workspace.moodId]).toEqual([["other"], "other"]);
  });

  it("keeps a list whose every mood has the selected id", () => {
    const twins = only(["twin", "A"], ["twin", "B"]);
    const kept = removeSelectedMood(twins);
    expect([kept.workspace.moodOptions, kept.view.curatorNote]).toEqual([twins.workspace.moodOptions, MOOD_NOTES.keepOne]);
  });
});
