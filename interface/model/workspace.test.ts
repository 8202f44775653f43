import { describe, expect, it } from "vitest";
import { BUILT_IN_DESKTOPS, BUILT_IN_MOODS, DEFAULT_POSITIONS, DEFAULT_SIZES } from "./catalogue";
import { defaultGroupSettings } from "./groupSettings";
import { defaultCompanionSettings, defaultSunoWorkflow } from "./records";
import {
  WORKSPACE_KEY,
  buildRecord,
  currentDesktop,
  loadWorkspace,
  mergeDesktops,
  normaliseFocusSession,
  syncCurrentDesktop,
  type WorkspaceState,
} from "./workspace";

const NOW = 1_750_000_000_000;
const WINDOW = { width: 1440, height: 900 };

function storeHolding(text: string | null) {
  return { getItem: (key: string) => (key === WORKSPACE_KEY ? text : null) };
}

function loadText(text: string | null, windowSize = WINDOW): WorkspaceState {
  return loadWorkspace(storeHolding(text), NOW, windowSize);
}

function load(stored: Record<string, unknown>, windowSize = WINDOW): WorkspaceState {
  return loadText(JSON.stringify({ version: 1, ...stored }), windowSize);
}

const fresh = loadText(null);

describe("loading a new workspace", () => {
  it("starts on desktop 1, calm, free, magnet on, screen-fit, 12-hour clock, 25:00 paused", () => {
    expect(fresh).toMatchObject({
      mode: "free",
      desktopId: "desktop-1",
      magnetEnabled: true,
      moodId: "calm",
      desktopScrollable: false,
      cardUiScale: 1,
      layoutZoom: 1,
      welcomeVisible: false,
      use24HourTime: false,
      collapsedGroups: {},
      hiddenGroupIds: [],
      experienceMode: "sfw",
      maturePersonality: "Dry Wit",
      matureModeDisabled: false,
      selectedLocalModel: "",
      focusSession: { active: false, endsAt: null, remainingSeconds: 1500 },
    });
    expect(fresh.positions).toEqual({ ...DEFAULT_POSITIONS, ...BUILT_IN_DESKTOPS[0].positions });
    expect(fresh.sizes).toEqual({ ...DEFAULT_SIZES, ...BUILT_IN_DESKTOPS[0].sizes });
    expect(fresh.moodOptions).toEqual(BUILT_IN_MOODS);
    expect(fresh.desktopOptions).toEqual(BUILT_IN_DESKTOPS);
    expect(fresh.groupSettings).toEqual(defaultGroupSettings());
    expect(fresh.companionSettings).toEqual(defaultCompanionSettings());
    expect(fresh.sunoWorkflow).toEqual(defaultSunoWorkflow());
    expect(fresh.floatingPanelAccents).toEqual({ obsidian: "violet", companion: "mint", library: "violet", studio: "rose", suno: "gold" });
  });

  it("hands out copies, so changing the live state leaves the built-in tables alone", () => {
    const state = loadText(null);
    state.positions.focus.x = 99;
    state.desktopOptions[0].positions.focus.x = 99;
    expect(DEFAULT_POSITIONS.focus.x).toBe(1);
    expect(BUILT_IN_DESKTOPS[0].positions.focus.x).toBe(1);
  });

  it.each([
    ["unparsable text", "{not json"],
    ["an array", "[1,2,3]"],
    ["null", "null"],
    ["a number", "42"],
    ["a string", '"workspace"'],
    ["version 2", JSON.stringify({ version: 2, moodId: "night" })],
    ["version as text", JSON.stringify({ version: "1", moodId: "night" })],
    ["no version", JSON.stringify({ moodId: "night" })],
  ])("ignores %s and uses every default", (_case, text) => {
    expect(loadText(text)).toEqual(fresh);
  });

  it("reads defaults when the store itself refuses to be read", () => {
    const refusing = { getItem: () => { throw new Error("SecurityError"); } };
    expect(loadWorkspace(refusing, NOW, WINDOW)).toEqual(fresh);
  });
});

describe("rules at load", () => {
  const pick = (key: keyof WorkspaceState) => (state: WorkspaceState) => state[key];
  it.each<[string, Record<string, unknown>, (state: WorkspaceState) => unknown, unknown]>([
    ["mode kept", { mode: "grid" }, pick("mode"), "grid"],
    ["mode null → free", { mode: null }, pick("mode"), "free"],
    ["unknown desktop id kept (the first desktop shows)", { desktopId: "gone" }, (s) => currentDesktop(s).id, "desktop-1"],
    ["magnet off kept", { magnetEnabled: false }, pick("magnetEnabled"), false],
    ["magnet of the wrong kind → on", { magnetEnabled: "no" }, pick("magnetEnabled"), true],
    ["cardUiScale 2 → 1.15", { cardUiScale: 2 }, pick("cardUiScale"), 1.15],
    ["cardUiScale 0.5 → 0.85", { cardUiScale: 0.5 }, pick("cardUiScale"), 0.85],
    ["cardUiScale as text → 1", { cardUiScale: "big" }, pick("cardUiScale"), 1],
    ["layoutZoom 0.5 → 0.8", { layoutZoom: 0.5 }, pick("layoutZoom"), 0.8],
    ["layoutZoom 1.1 kept", { layoutZoom: 1.1 }, pick("layoutZoom"), 1.1],
    ["layoutZoom null → 1", { layoutZoom: null }, pick("layoutZoom"), 1],
    ["empty moodOptions → built-ins", { moodOptions: [] }, (s) => s.moodOptions.length, 6],
    ["moodOptions not a list → built-ins", { moodOptions: { calm: 1 } }, (s) => s.moodOptions.length, 6],
    ["own moods kept", { moodOptions: [{ id: "rain", label: "Rain", title: "Soft." }] }, (s) => s.moodOptions.map((m) => m.id), ["rain"]],
    ["partial positions kept as stored", { positions: { focus: { x: 5, y: 5 } } }, pick("positions"), { focus: { x: 5, y: 5 } }],
    ["positions as a list → the desktop's own layout", { positions: [1, 2] }, pick("positions"), { ...DEFAULT_POSITIONS, ...BUILT_IN_DESKTOPS[0].positions }],
    ["no layout on desktop-2 → desktop-2's own layout", { desktopId: "desktop-2" }, (s) => [s.positions.suno, s.sizes.suno, s.positions.focus], [{ x: 1, y: 3 }, { width: 6.5, height: 3 }, DEFAULT_POSITIONS.focus]],
    ["collapsed kept", { collapsedGroups: { tools: true } }, pick("collapsedGroups"), { tools: true }],
    ["hidden ids kept", { hiddenGroupIds: ["tools", "old-group"] }, pick("hiddenGroupIds"), ["tools", "old-group"]],
    ["hidden ids not a list → none", { hiddenGroupIds: "tools" }, pick("hiddenGroupIds"), []],
    ["companion taken whole, not merged", { companionSettings: { name: "Pip" } }, pick("companionSettings"), { name: "Pip" }],
    ["companion of the wrong kind → Moxi", { companionSettings: 7 }, (s) => s.companionSettings.presetId, "moxi"],
    ["selected model kept", { selectedLocalModel: "llama3.2" }, pick("selectedLocalModel"), "llama3.2"],
    [
      "panel positions: suno kept, others from the window",
      { floatingPanelPositions: { suno: { x: 10, y: 20 } } },
      pick("floatingPanelPositions"),
      { obsidian: { x: 1050, y: 92 }, companion: { x: 24, y: 450 }, library: { x: 996, y: 92 }, studio: { x: 1050, y: 92 }, suno: { x: 10, y: 20 } },
    ],
    [
      "panel accents merged over defaults",
      { floatingPanelAccents: { studio: "gold", extra: "mint" } },
      pick("floatingPanelAccents"),
      { obsidian: "violet", companion: "mint", library: "violet", studio: "gold", suno: "gold", extra: "mint" },
    ],
    [
      "one group's settings holding only sort replace its defaults whole",
      { groupSettings: { focus: { sort: "name" } } },
      (s) => [s.groupSettings.focus, s.groupSettings.tools],
      [{ sort: "name" }, defaultGroupSettings().tools],
    ],
    [
      "settings of unknown groups stay in the map",
      { groupSettings: { "old-group": { sort: "size" } } },
      (s) => s.groupSettings["old-group"],
      { sort: "size" },
    ],
    [
      "song project merged one level deep",
      { sunoWorkflow: { title: "Night Drive", weirdness: 80, lyrics: null } },
      pick("sunoWorkflow"),
      { ...defaultSunoWorkflow(), title: "Night Drive", weirdness: 80 },
    ],
    [
      "a stored locker replaces the default locker whole",
      { sunoWorkflow: { locker: { assets: [] } } },
      (s) => s.sunoWorkflow.locker,
      { assets: [] },
    ],
  ])("%s", (_case, stored, read, expected) => {
    expect(read(load(stored))).toEqual(expected);
  });

  it("takes panel places from the window size at start-up", () => {
    const state = load({}, { width: 800, height: 500 });
    expect(state.floatingPanelPositions.obsidian).toEqual({ x: 410, y: 92 });
    expect(state.floatingPanelPositions.companion).toEqual({ x: 24, y: 50 });
  });
});

describe("desktop list merge", () => {
  const own = { id: "desktop-9", label: "Mine", subtitle: "", groupIds: ["focus"], positions: {}, sizes: {} };
  it.each<[string, unknown, string[]]>([
    ["missing → built-ins", undefined, ["desktop-1", "desktop-2", "desktop-3", "suno-studio"]],
    ["empty → built-ins", [], ["desktop-1", "desktop-2", "desktop-3", "suno-studio"]],
    ["not a list → built-ins", { a: 1 }, ["desktop-1", "desktop-2", "desktop-3", "suno-studio"]],
    ["only a custom desktop → it, then the four built-ins", [own], ["desktop-9", "desktop-1", "desktop-2", "desktop-3", "suno-studio"]],
    [
      "stored order kept, removed built-in returns at the end",
      [{ ...BUILT_IN_DESKTOPS[2] }, own, { ...BUILT_IN_DESKTOPS[0] }],
      ["desktop-3", "desktop-9", "desktop-1", "desktop-2", "suno-studio"],
    ],
    ["entries without an id are dropped", [null, 3, { label: "x" }, own], ["desktop-9", "desktop-1", "desktop-2", "desktop-3", "suno-studio"]],
  ])("%s", (_case, stored, ids) => {
    expect(mergeDesktops(stored).map((desktop) => desktop.id)).toEqual(ids);
  });

  it("keeps a stored built-in desktop's own layout", () => {
    const edited = { ...BUILT_IN_DESKTOPS[0], label: "Home", groupIds: ["tools"] };
    expect(mergeDesktops([edited])[0]).toEqual(edited);
  });
});

describe("focus session at load", () => {
  it.each<[string, unknown, unknown]>([
    ["missing → paused 25:00", undefined, { active: false, endsAt: null, remainingSeconds: 1500 }],
    ["not an object → paused 25:00", "running", { active: false, endsAt: null, remainingSeconds: 1500 }],
    ["seconds not a number → paused 25:00", { active: true, endsAt: NOW + 5000, remainingSeconds: "5" }, { active: false, endsAt: null, remainingSeconds: 1500 }],
    ["running, end ahead → goes on, whole seconds rounded up", { active: true, endsAt: NOW + 90_001, remainingSeconds: 1500 }, { active: true, endsAt: NOW + 90_001, remainingSeconds: 91 }],
    ["running, end passed → paused with its stored seconds", { active: true, endsAt: NOW - 1, remainingSeconds: 1200 }, { active: false, endsAt: null, remainingSeconds: 1200 }],
    ["running, end exactly now → paused", { active: true, endsAt: NOW, remainingSeconds: 300 }, { active: false, endsAt: null, remainingSeconds: 300 }],
    ["running without an end → paused", { active: true, endsAt: null, remainingSeconds: 300 }, { active: false, endsAt: null, remainingSeconds: 300 }],
    ["paused with too many seconds → 1500", { active: false, endsAt: null, remainingSeconds: 9999 }, { active: false, endsAt: null, remainingSeconds: 1500 }],
    ["paused below zero → 0", { active: false, endsAt: NOW + 5000, remainingSeconds: -3 }, { active: false, endsAt: null, remainingSeconds: 0 }],
  ])("%s", (_case, stored, session) => {
    expect(normaliseFocusSession(stored, NOW)).toEqual(session);
    expect(load({ focusSession: stored }).focusSession).toEqual(session);
  });
});

describe("writing the record", () => {
  it("writes version 1 and the 25 saved values in their fixed order", () => {
    expect(Object.keys(buildRecord(fresh))).toEqual([
      "version", "mode", "desktopId", "positions", "sizes", "magnetEnabled", "moodId", "moodOptions",
      "desktopOptions", "desktopScrollable", "cardUiScale", "layoutZoom", "welcomeVisible", "use24HourTime",
      "groupSettings", "collapsedGroups", "experienceMode", "maturePersonality", "matureModeDisabled",
      "companionSettings", "selectedLocalModel", "focusSession", "floatingPanelPositions",
      "floatingPanelAccents", "hiddenGroupIds", "sunoWorkflow",
    ]);
  });

  it("reads back what it wrote", () => {
    const state = { ...load({ moodId: "night", hiddenGroupIds: ["tools"], layoutZoom: 1.2 }), mode: "grid" as const };
    expect(loadText(JSON.stringify(buildRecord(state)))).toEqual(state);
  });
});

describe("keeping the current desktop in step", () => {
  it("lays the live layout over the current desktop's record only", () => {
    const state = { ...fresh, desktopId: "desktop-2", positions: { suno: { x: 20, y: 30 }, tools: { x: 5, y: 6 } }, sizes: { suno: { width: 2, height: 1 } } };
    const synced = syncCurrentDesktop(state);
    const desktop = synced.desktopOptions[1];
    expect(desktop.positions).toEqual({ ...BUILT_IN_DESKTOPS[1].positions, suno: { x: 20, y: 30 }, tools: { x: 5, y: 6 } });
    expect(desktop.sizes).toEqual({ ...BUILT_IN_DESKTOPS[1].sizes, suno: { width: 2, height: 1 } });
    expect(synced.desktopOptions[0]).toBe(state.desktopOptions[0]);
    expect(state.desktopOptions[1]).toEqual(BUILT_IN_DESKTOPS[1]);
  });

  it("updates the first desktop when the id names none, and gains entries for all twelve groups", () => {
    const synced = syncCurrentDesktop({ ...fresh, desktopId: "gone" });
    expect(Object.keys(synced.desktopOptions[0].positions).sort()).toEqual(Object.keys(DEFAULT_POSITIONS).sort());
    expect(synced.desktopOptions[0].positions.suno).toEqual(DEFAULT_POSITIONS.suno);
  });

  it("returns the same state when the desktop already holds the live layout", () => {
    const synced = syncCurrentDesktop(fresh);
    expect(syncCurrentDesktop(synced)).toBe(synced);
  });
});
