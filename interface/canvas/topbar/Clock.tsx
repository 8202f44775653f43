import type { AppState } from "../../state/types";
import { toggleClockFormat } from "../../state/menus";
import { useAppState, useStore } from "../../state/store";
import { clockText } from "./clock";
import { useMinuteClock } from "./useMinuteClock";

const selectUse24HourTime = ({ workspace }: AppState) => workspace.use24HourTime;

/** Date and time in the system's language and region; pressing it switches 12- and 24-hour time. */
export function Clock() {
  const store = useStore();
  const use24HourTime = useAppState(selectUse24HourTime);
  const now = useMinuteClock();
  return (
    <button type="button" className="clock-display" title="Toggle 12 Or 24 Hour Time" onClick={() => store.update(toggleClockFormat)}>
      {clockText(now, use24HourTime)}
    </button>
  );
}
