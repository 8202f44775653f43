import { describe, expect, it } from "vitest";
import { DEFAULT_POSITIONS } from "../model/catalogue";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { CURATOR_NOTE_FIRST } from "./workspaceNotes";
import { moveCard } from "../canvas/layoutState";
import { createDesktop, DESKTOP_NOTES, markDesktopChanged, openDesktop, recommendDesktop, removeDesktop, renameDesktop } from "./desktops";
import { setPopups } from "./popups";
import { syncCurrentDesktop } from "../model/workspace";

const windowSize = { width: 1440, height: 900 };

function freshState(): AppState {
  return { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
}

/** What the store does after every change: the current desktop's record follows the live layout. */
const inStep = (state: AppState): AppState => ({ ...state, workspace: syncCurrentDesktop(state.workspace) });
const ids = (state: AppState) => state.workspace.desktopOptions.map((desktop) => desktop.id);
const current = (state: AppState) => state.workspace.desktopOptions.find((desktop) => desktop.id === state.workspace.desktopId)!;

describe("desktop operations", () => {
  it.each([
    ["recommend from the four built-ins", (s: AppState) => recommendDesktop(s), "desktop-5", DESKTOP_NOTES.recommended],
    ["create", (s: AppState) => createDesktop(s, 1_700_000_000_000), "desktop-1700000000000", DESKTOP_NOTES.created],
    ["open an unknown id", (s: AppState) => openDesktop(s, "nowhere"), "desktop-1", CURATOR_NOTE_FIRST],
    ["remove desktop-1", (s: AppState) => removeDesktop(s), "desktop-2", DESKTOP_NOTES.removed],
    ["mark changed", (s: AppState) => markDesktopChanged(s), "desktop-1", DESKTOP_NOTES.changed],
  ])("%s makes %j current with its note", (_name, operation, currentId, note) => {
    const next = operation(freshState());
    expect([next.workspace.desktopId, next.view.curatorNote]).toEqual([currentId, note]);
  });

  it("recommends Desktop 5 from desktop-2's cards and layout, selecting its first card", () => {
    const next = recommendDesktop(freshState());
    const added = current(next);
    const base = next.workspace.desktopOptions[1];
    expect([added.label, added.subtitle, added.groupIds]).toEqual(["Desktop 5", "AI Focus Flow", base.groupIds]);
    expect(added.positions).toEqual(base.positions);
    expect(next.view.selectedGroupId).toBe("suno");
    expect(next.workspace.positions.suno).toEqual(base.positions.suno);
    expect(next.workspace.positions.focus).toEqual(DEFAULT_POSITIONS.focus);
  });

  it("takes the next free number when desktop-{n} is taken after a removal", () => {
    const removedSecond = removeDesktop(openDesktop(freshState(), "desktop-2"));
    const once = recommendDesktop(removedSecond);
    expect(ids(once)).toEqual(["desktop-1", "desktop-3", "suno-studio", "desktop-4"]);
    const twice = recommendDesktop(once);
    expect(ids(twice)).toEqual(["desktop-1", "desktop-3", "suno-studio", "desktop-4", "desktop-5"]);
    const thrice = recommendDesktop(removeDesktop(openDesktop(twice, "desktop-3")));
    expect(new Set(ids(thrice)).size).toBe(ids(thrice).length);
    expect(current(thrice).label).toBe(`Desktop ${current(thrice).id.slice(8)}`);
  });

  it("keeps the last desktop", () => {
    let state = freshState();
    for (let i = 0; i < 3; i += 1) state = removeDesktop(state);
    const last = removeDesktop(state);
    expect([ids(last), last.view.curatorNote]).toEqual([ids(state), DESKTOP_NOTES.keepOne]);
  });

  it("creating keeps the layout and the selection and opens the desktop menu", () => {
    const moved = inStep(moveCard(freshState(), "focus", { x: 20, y: 30 }));
    const created = inStep(createDesktop(moved, 5));
    expect(created.workspace.positions).toEqual(moved.workspace.positions);
    expect(created.view.selectedGroupId).toBe(moved.view.selectedGroupId);
    expect(created.view.popups.desktopMenu).toBe(true);
    expect([current(created).label, current(created).subtitle, current(created).groupIds]).toEqual([
      "New Desktop",
      "Choose A Purpose",
      current(moved).groupIds,
    ]);
    expect(current(created).positions.focus).toEqual({ x: 20, y: 30 });
  });

  it("moved cards survive switching away and back", () => {
    const moved = inStep(moveCard(freshState(), "focus", { x: 42, y: 17 }));
    const away = inStep(openDesktop(moved, "desktop-3"));
    expect(away.workspace.positions.focus).toEqual(DEFAULT_POSITIONS.focus);
    const back = inStep(openDesktop(away, "desktop-1"));
    expect(back.workspace.positions.focus).toEqual({ x: 42, y: 17 });
    expect(back.view.selectedGroupId).toBe("focus");
  });

  it("opening a desktop closes the desktop menu; opening removed desktop-3 opens the first", () => {
    const menu = setPopups(freshState(), { desktopMenu: true });
    const gone = removeDesktop(openDesktop(menu, "desktop-3"));
    const lounge = openDesktop(gone, "desktop-3");
    expect([lounge.workspace.desktopId, lounge.view.popups.desktopMenu]).toEqual(["desktop-1", false]);
  });

  it.each([
    [{ label: "" }, "Untitled Desktop", "Everyday"],
    [{ subtitle: "" }, "Desktop 1", "Personal Workspace"],
    [{ label: "Writing Room", subtitle: "Long Form" }, "Writing Room", "Long Form"],
    [{ label: "x".repeat(40) }, "x".repeat(28), "Everyday"],
  ])("renaming with %j gives %j / %j", (change, label, subtitle) => {
    const renamed = current(renameDesktop(freshState(), change));
    expect([renamed.label, renamed.subtitle]).toEqual([label, subtitle]);
  });
});
