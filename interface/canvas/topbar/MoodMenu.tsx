import type { AppState } from "../../state/types";
import { sameRows } from "../../state/equality";
import { chooseMood, toggleMoodMenu } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { useMenuKeys } from "../useMenuKeys";
import { moodEntries } from "../../model/topBarEntries";
import { HeaderMenuRow, HeaderTrigger } from "./HeaderMenuParts";

const selectOpen = ({ view }: AppState) => view.popups.moodMenu;
const selectEntries = ({ workspace }: AppState) => moodEntries(workspace.moodOptions, workspace.moodId);

/** The mood switcher: its trigger names the current mood; the menu lists every mood. */
export function MoodMenu() {
  const store = useStore();
  const open = useAppState(selectOpen);
  const entries = useAppState(selectEntries, sameRows);
  const toggle = () => store.update(toggleMoodMenu);
  const { triggerProps, menuProps } = useMenuKeys(open, { toggle });
  const current = entries.find((entry) => entry.current);

  return (
    <div className="mood-menu" data-popup-boundary="">
      <HeaderTrigger
        className="mood-trigger"
        caption="Mood"
        name={current?.label}
        lead={<span className="mood-swatch" aria-hidden="true" />}
        onClick={toggle}
        {...triggerProps}
      />
      {open && (
        <div className="header-menu mood-options" role="menu" aria-label="Moods" {...menuProps}>
          {entries.map((entry) => (
            <HeaderMenuRow key={entry.id} current={entry.current} choose={() => store.update((state) => chooseMood(state, entry.id))}>
              <span className={`mood-dot mood-dot-${entry.id}`} aria-hidden="true" />
              <span className="mood-option-label">{entry.label}</span>
            </HeaderMenuRow>
          ))}
        </div>
      )}
    </div>
  );
}
