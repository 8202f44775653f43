import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { closeAppDrawer, setAppDrawerSearch } from "./appDrawer";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { closeAllPopups } from "./popups";

const windowSize = { width: 1440, height: 900 };
const openDrawer: AppState = {
  workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
  view: initialViewState(windowSize, "?apps"),
};

describe("the app drawer's state", () => {
  it.each<[string, (state: AppState) => AppState]>([
    ["its close button", closeAppDrawer],
    ["closing every popup", closeAllPopups],
  ])("%s closes it and keeps the search text", (_case, close) => {
    const closed = close(setAppDrawerSearch(openDrawer, "lab"));
    expect([closed.view.popups.appDrawer, closed.view.appDrawer.search]).toEqual([false, "lab"]);
  });

  it("returns the same state when the search text does not change", () => {
    const searched = setAppDrawerSearch(openDrawer, "lab");
    expect([searched.view.appDrawer.search, setAppDrawerSearch(searched, "lab") === searched]).toEqual(["lab", true]);
  });
});
