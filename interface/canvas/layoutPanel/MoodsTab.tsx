import type { AppState } from "../../state/types";
import { addSuggestedMood, changeSelectedMood, removeSelectedMood, selectMood } from "../../state/moods";
import { useAppState, useStore } from "../../state/store";
import { CuratorNote } from "./CuratorNote";

const selectMoods = ({ workspace }: AppState) => ({ moods: workspace.moodOptions, moodId: workspace.moodId });

/** The mood collection: choose a mood, add the suggested one, change or remove the selected one. */
export function MoodsTab() {
  const store = useStore();
  const { moods, moodId } = useAppState(selectMoods);
  return (
    <section className="curator-section" aria-label="Mood Management">
      <p className="curator-kicker">Mood Collection</p>
      <h3 className="curator-heading">Shape The Feeling Of This Space.</h3>
      <div className="curator-list">
        {moods.map((mood, index) => {
          const selected = mood.id === moodId;
          return (
            <button
              key={`${index}-${mood.id}`}
              type="button"
              className={selected ? "curator-row is-selected" : "curator-row"}
              aria-pressed={selected}
              onClick={() => store.update((state) => selectMood(state, mood.id))}
            >
              <span className={`mood-dot mood-dot-${mood.id}`} aria-hidden="true" />
              <span className="curator-row-label">{mood.label}</span>
              {selected && <span className="curator-row-mark">Active</span>}
            </button>
          );
        })}
      </div>
      <div className="curator-actions">
        <button type="button" onClick={() => store.update(addSuggestedMood)}>
          AI Add Suggested Mood
        </button>
        <button type="button" onClick={() => store.update(changeSelectedMood)}>
          Change Selected
        </button>
        <button type="button" onClick={() => store.update(removeSelectedMood)}>
          Remove Selected
        </button>
      </div>
      <CuratorNote />
    </section>
  );
}
