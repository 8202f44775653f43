import { describe, expect, it } from "vitest";
import { DEFAULT_POSITIONS, DEFAULT_SIZES } from "../model/catalogue";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "../state/appState";
import type { AppState } from "../state/types";
import { shallowEqual } from "../state/equality";
import { toggleCardMenu } from "../state/popups";
import { selectCardSlice } from "./CardView";
import { moveCard, resizeCard, setMagnet, startDragging } from "./layoutState";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = {
  workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
  view: initialViewState(windowSize, ""),
};

describe("a card's slice of the state", () => {
  it.each<[string, (state: AppState) => AppState, string[]]>([
    ["moving Daily Tools", (state) => moveCard(state, "tools", { x: 40, y: 40 }), ["tools"]],
    ["resizing Daily Tools", (state) => resizeCard(state, "tools", { width: 2, height: 1 }, { x: 1, y: 1 }), ["tools"]],
    ["opening the menu of Daily Tools", (state) => toggleCardMenu(state, "tools"), ["tools"]],
    [
      "a magnetised drag of the selected Focus Space",
      (state) => setMagnet(startDragging(state), { horizontal: true, vertical: false }),
      ["focus"],
    ],
  ])("%s changes the slice of %j only", (_case, change, changed) => {
    const next = change(fresh);
    const redrawn = ["focus", "tools", "creative", "social"].filter(
      (id) => !shallowEqual(selectCardSlice(fresh, id), selectCardSlice(next, id)),
    );
    expect(redrawn).toEqual(changed);
  });

  it("takes the default place and size of a card the maps do not hold, the same values each time", () => {
    const state = { ...fresh, workspace: { ...fresh.workspace, positions: {}, sizes: {} } };
    const first = selectCardSlice(state, "suno-controls");
    expect([first.position, first.size]).toEqual([DEFAULT_POSITIONS["suno-controls"], DEFAULT_SIZES["suno-controls"]]);
    expect(shallowEqual(first, selectCardSlice({ ...state }, "suno-controls"))).toBe(true);
  });
});
