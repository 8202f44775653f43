import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { closeAllPopups } from "./popups";
import {
  closeLayoutPanel,
  detachLayoutPanel,
  moveLayoutPanel,
  openLayoutPanel,
  panelCornerAt,
  showLayoutTab,
  toggleLayoutPanelDetached,
} from "./layoutPanel";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };

describe("where a header drag puts the detached corner", () => {
  it.each([
    ["inside the window", { x: 500, y: 300 }, { x: 20, y: 10 }, { width: 1440, height: 900 }, { x: 480, y: 290 }],
    ["past the left and top edges", { x: 5, y: 30 }, { x: 20, y: 10 }, { width: 1440, height: 900 }, { x: 12, y: 72 }],
    ["past the right and bottom edges", { x: 1430, y: 890 }, { x: 0, y: 0 }, { width: 1440, height: 900 }, { x: 1090, y: 730 }],
    ["a window 300 px wide keeps x at 12", { x: 200, y: 200 }, { x: 0, y: 0 }, { width: 300, height: 900 }, { x: 12, y: 200 }],
    ["a window 200 px high keeps y at 72", { x: 200, y: 10 }, { x: 0, y: 0 }, { width: 1440, height: 200 }, { x: 200, y: 72 }],
  ])("%s", (_case, pointer, offset, size, corner) => {
    expect(panelCornerAt(pointer, offset, size)).toEqual(corner);
  });
});

describe("the panel's place and tab", () => {
  it("opens on the tab it last showed, or on a given one, and keeps tab and place while closed", () => {
    const moved = moveLayoutPanel(detachLayoutPanel(showLayoutTab(openLayoutPanel(fresh), "moods")), { x: 300, y: 200 });
    const closed = closeAllPopups(moved);
    expect(closed.view.popups.layoutPanel).toBe(false);
    expect(closed.view.layoutPanel).toEqual({ tab: "moods", detached: true, corner: { x: 300, y: 200 } });
    expect(openLayoutPanel(closed).view.layoutPanel.tab).toBe("moods");
    expect(openLayoutPanel(closed, "backups").view.layoutPanel.tab).toBe("backups");
    expect(closeLayoutPanel(openLayoutPanel(fresh)).view.popups.layoutPanel).toBe(false);
  });

  it("detaches at the last corner, first (34, 94), and the header button flips back and forth", () => {
    const detached = detachLayoutPanel(fresh);
    expect(detached.view.layoutPanel).toMatchObject({ detached: true, corner: { x: 34, y: 94 } });
    expect(detachLayoutPanel(detached)).toBe(detached);
    expect(toggleLayoutPanelDetached(detached).view.layoutPanel.detached).toBe(false);
    expect(toggleLayoutPanelDetached(fresh).view.layoutPanel.detached).toBe(true);
  });
});
