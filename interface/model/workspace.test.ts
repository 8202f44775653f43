import { describe, expect, it } from "vitest";
import { currentDesktopIn } from "./geometry";
import { BUILT_IN_DESKTOPS, BUILT_IN_MOODS, DEFAULT_POSITIONS, DEFAULT_SIZES } from "./catalogue";
import { defaultGroupSettings } from "./groupSettings";
import { defaultCompanionSettings, defaultSunoWorkflow } from "./records";
import {
  WORKSPACE_KEY,
  buildRecord,
  loadWorkspace,
  mergeDesktops,
  normaliseWorkspace,
  syncCurrentDesktop,
  type WorkspaceState,
} from "./workspace";

const NOW = 1_750_000_000_000;
const WINDOW = { width: 1440, height: 900 };

function normalise(stored: unknown, windowSize = WINDOW): WorkspaceState {
  return normaliseWorkspace(stored, { nowMs: NOW, windowSize });
}

/** A version-1 record holding the given fields. */
function record(fields: Record<string, unknown>): Record<string, unknown> {
  return { version: 1, ...fields };
}

/** A version-1 record parsed from JSON text, as the device store hands it over ("__proto__" stays a key). */
function parsedRecord(fieldsJson: string): unknown {
  return JSON.parse(`{"version":1,${fieldsJson}}`);
}

/** Whether a map read from storage kept its ordinary prototype, and what its own "__proto__" key holds. */
function prototypeOf(map: unknown) {
  return {
    ordinary: Object.getPrototypeOf(map) === Object.prototype,
    ownKey: Object.getOwnPropertyDescriptor(map, "__proto__")?.value,
  };
}

const fresh = normalise(null);

describe("a new workspace", () => {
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
    expect(fresh.floatingPanelAccents).toEqual({
      obsidian: "violet",
      companion: "mint",
      library: "violet",
      studio: "rose",
      suno: "gold",
      tiles: "mint",
    });
  });

  it("hands out copies, so changing the live state leaves the built-in tables alone", () => {
    const state = normalise(null);
    state.positions.focus.x = 99;
    state.desktopOptions[0].positions.focus.x = 99;
    expect(DEFAULT_POSITIONS.focus.x).toBe(1);
    expect(BUILT_IN_DESKTOPS[0].positions.focus.x).toBe(1);
  });
});

describe("normaliseWorkspace", () => {
  const pick = (key: keyof WorkspaceState) => (state: WorkspaceState) => state[key];
  const whole = (state: WorkspaceState) => state;
  const focusPaused = (remainingSeconds: number) => ({ active: false, endsAt: null, remainingSeconds });
  it.each<[string, unknown, (state: WorkspaceState) => unknown, unknown]>([
    // The whole record is ignored unless it is an object of version 1.
    ["an array is ignored", [1, 2, 3], whole, fresh],
    ["null is ignored", null, whole, fresh],
    ["a number is ignored", 42, whole, fresh],
    ["a string is ignored", "workspace", whole, fresh],
    ["version 2 is ignored", { version: 2, moodId: "night" }, whole, fresh],
    ["version as text is ignored", { version: "1", moodId: "night" }, whole, fresh],
    ["a record without a version is ignored", { moodId: "night" }, whole, fresh],
    // Rules at load, field by field.
    ["mode kept", record({ mode: "grid" }), pick("mode"), "grid"],
    ["mode null → free", record({ mode: null }), pick("mode"), "free"],
    ["mode of the wrong kind → free", record({ mode: 3 }), pick("mode"), "free"],
    ["desktop id of the wrong kind → desktop-1", record({ desktopId: 7 }), pick("desktopId"), "desktop-1"],
    [
      "unknown desktop id kept (the first desktop shows)",
      record({ desktopId: "gone" }),
      (s) => [s.desktopId, currentDesktopIn(s.desktopOptions, s.desktopId)?.id],
      ["gone", "desktop-1"],
    ],
    ["magnet off kept", record({ magnetEnabled: false }), pick("magnetEnabled"), false],
    ["magnet of the wrong kind → on", record({ magnetEnabled: "no" }), pick("magnetEnabled"), true],
    ["24-hour clock of the wrong kind → 12-hour", record({ use24HourTime: 1 }), pick("use24HourTime"), false],
    ["cardUiScale 2 → 1.15", record({ cardUiScale: 2 }), pick("cardUiScale"), 1.15],
    ["cardUiScale 0.5 → 0.85", record({ cardUiScale: 0.5 }), pick("cardUiScale"), 0.85],
    ["cardUiScale as text → 1", record({ cardUiScale: "big" }), pick("cardUiScale"), 1],
    ["layoutZoom 0.5 → 0.8", record({ layoutZoom: 0.5 }), pick("layoutZoom"), 0.8],
    ["layoutZoom 1.1 kept", record({ layoutZoom: 1.1 }), pick("layoutZoom"), 1.1],
    ["layoutZoom null → 1", record({ layoutZoom: null }), pick("layoutZoom"), 1],
    ["empty moodOptions → built-ins", record({ moodOptions: [] }), (s) => s.moodOptions.length, 6],
    ["moodOptions not a list → built-ins", record({ moodOptions: { calm: 1 } }), (s) => s.moodOptions.length, 6],
    [
      "own moods kept",
      record({ moodOptions: [{ id: "rain", label: "Rain", title: "Soft." }] }),
      (s) => s.moodOptions.map((m) => m.id),
      ["rain"],
    ],
    [
      "only a custom desktop → it, then the built-ins",
      record({ desktopOptions: [{ id: "desktop-9", groupIds: [] }] }),
      (s) => s.desktopOptions.map((d) => d.id),
      ["desktop-9", "desktop-1", "desktop-2", "desktop-3", "suno-studio"],
    ],
    ["partial positions kept as stored", record({ positions: { focus: { x: 5, y: 5 } } }), pick("positions"), { focus: { x: 5, y: 5 } }],
    [
      "positions as a list → the desktop's own layout",
      record({ positions: [1, 2] }),
      pick("positions"),
      { ...DEFAULT_POSITIONS, ...BUILT_IN_DESKTOPS[0].positions },
    ],
    [
      "sizes as text → the desktop's own sizes",
      record({ sizes: "big" }),
      pick("sizes"),
      { ...DEFAULT_SIZES, ...BUILT_IN_DESKTOPS[0].sizes },
    ],
    [
      "no layout on desktop-2 → desktop-2's own layout",
      record({ desktopId: "desktop-2" }),
      (s) => [s.positions.suno, s.sizes.suno, s.positions.focus],
      [{ x: 1, y: 3 }, { width: 6.5, height: 3 }, DEFAULT_POSITIONS.focus],
    ],
    ["collapsed kept", record({ collapsedGroups: { tools: true } }), pick("collapsedGroups"), { tools: true }],
    ["collapsed of the wrong kind → none", record({ collapsedGroups: "tools" }), pick("collapsedGroups"), {}],
    ["hidden ids kept", record({ hiddenGroupIds: ["tools", "old-group"] }), pick("hiddenGroupIds"), ["tools", "old-group"]],
    ["hidden ids not a list → none", record({ hiddenGroupIds: "tools" }), pick("hiddenGroupIds"), []],
    ["hidden ids that are not text are dropped", record({ hiddenGroupIds: ["tools", 3, null] }), pick("hiddenGroupIds"), ["tools"]],
    ["companion taken whole, not merged", record({ companionSettings: { name: "Pip" } }), pick("companionSettings"), { name: "Pip" }],
    ["companion of the wrong kind → Moxi", record({ companionSettings: 7 }), (s) => s.companionSettings.presetId, "moxi"],
    ["selected model kept", record({ selectedLocalModel: "llama3.2" }), pick("selectedLocalModel"), "llama3.2"],
    [
      "panel positions: suno kept, others from the window",
      record({ floatingPanelPositions: { suno: { x: 10, y: 20 } } }),
      pick("floatingPanelPositions"),
      {
        obsidian: { x: 1050, y: 92 },
        companion: { x: 24, y: 450 },
        library: { x: 996, y: 92 },
        studio: { x: 1050, y: 92 },
        suno: { x: 10, y: 20 },
        tiles: { x: 1040, y: 92 },
      },
    ],
    [
      "panel positions of the wrong kind → all from the window",
      record({ floatingPanelPositions: [3] }),
      (s) => s.floatingPanelPositions.suno,
      { x: 854, y: 92 },
    ],
    [
      "panel accents merged over defaults",
      record({ floatingPanelAccents: { studio: "gold", extra: "mint" } }),
      pick("floatingPanelAccents"),
      { obsidian: "violet", companion: "mint", library: "violet", studio: "gold", suno: "gold", tiles: "mint", extra: "mint" },
    ],
    [
      "one group's settings holding only sort replace its defaults whole",
      record({ groupSettings: { focus: { sort: "name" } } }),
      (s) => [s.groupSettings.focus, s.groupSettings.tools],
      [{ sort: "name" }, defaultGroupSettings().tools],
    ],
    [
      "settings of unknown groups stay in the map",
      record({ groupSettings: { "old-group": { sort: "size" } } }),
      (s) => s.groupSettings["old-group"],
      { sort: "size" },
    ],
    [
      "a settings entry of the wrong kind keeps the defaults",
      record({ groupSettings: { focus: 5 } }),
      (s) => s.groupSettings.focus,
      defaultGroupSettings().focus,
    ],
    ["settings of the wrong kind → every default", record({ groupSettings: ["focus"] }), pick("groupSettings"), defaultGroupSettings()],
    [
      "song project merged one level deep",
      record({ sunoWorkflow: { title: "Night Drive", weirdness: 80, lyrics: null } }),
      pick("sunoWorkflow"),
      { ...defaultSunoWorkflow(), title: "Night Drive", weirdness: 80 },
    ],
    [
      "a stored locker replaces the default locker whole",
      record({ sunoWorkflow: { locker: { folderName: "Beats", assets: [] } } }),
      (s) => s.sunoWorkflow.locker,
      { folderName: "Beats", assets: [] },
    ],
    [
      "a stored locker without a folder name names no folder",
      record({ sunoWorkflow: { locker: { assets: [] } } }),
      (s) => s.sunoWorkflow.locker,
      { folderName: "Choose A Music Folder", assets: [] },
    ],
    [
      "song project of the wrong kind → the default project",
      record({ sunoWorkflow: ["lyrics"] }),
      pick("sunoWorkflow"),
      defaultSunoWorkflow(),
    ],
    // The focus session.
    ["focus missing → paused 25:00", record({}), pick("focusSession"), focusPaused(1500)],
    ["focus not an object → paused 25:00", record({ focusSession: "running" }), pick("focusSession"), focusPaused(1500)],
    [
      "focus seconds not a number → paused 25:00",
      record({ focusSession: { active: true, endsAt: NOW + 5000, remainingSeconds: "5" } }),
      pick("focusSession"),
      focusPaused(1500),
    ],
    [
      "focus running, end ahead → goes on, whole seconds rounded up",
      record({ focusSession: { active: true, endsAt: NOW + 90_001, remainingSeconds: 1500 } }),
      pick("focusSession"),
      { active: true, endsAt: NOW + 90_001, remainingSeconds: 91 },
    ],
    [
      "focus running, end passed → paused with its stored seconds",
      record({ focusSession: { active: true, endsAt: NOW - 1, remainingSeconds: 1200 } }),
      pick("focusSession"),
      focusPaused(1200),
    ],
    [
      "focus running, end exactly now → paused",
      record({ focusSession: { active: true, endsAt: NOW, remainingSeconds: 300 } }),
      pick("focusSession"),
      focusPaused(300),
    ],
    [
      "focus running without an end → paused",
      record({ focusSession: { active: true, endsAt: null, remainingSeconds: 300 } }),
      pick("focusSession"),
      focusPaused(300),
    ],
    [
      "focus paused with too many seconds → 1500",
      record({ focusSession: { active: false, endsAt: null, remainingSeconds: 9999 } }),
      pick("focusSession"),
      focusPaused(1500),
    ],
    [
      "focus paused below zero → 0",
      record({ focusSession: { active: false, endsAt: NOW + 5000, remainingSeconds: -3 } }),
      pick("focusSession"),
      focusPaused(0),
    ],
    [
      "focus paused part-way into a second → whole seconds, rounded up",
      record({ focusSession: { active: false, endsAt: null, remainingSeconds: 600.4 } }),
      pick("focusSession"),
      focusPaused(601),
    ],
    [
      "focus running, end far ahead → one full session from now",
      record({ focusSession: { active: true, endsAt: 1e300, remainingSeconds: 1500 } }),
      pick("focusSession"),
      { active: true, endsAt: NOW + 1_500_000, remainingSeconds: 1500 },
    ],
    [
      "focus running, end 30 minutes ahead → one full session from now",
      record({ focusSession: { active: true, endsAt: NOW + 1_800_000, remainingSeconds: 1500 } }),
      pick("focusSession"),
      { active: true, endsAt: NOW + 1_500_000, remainingSeconds: 1500 },
    ],
    [
      "focus running, a full session ahead → kept as stored",
      record({ focusSession: { active: true, endsAt: NOW + 1_500_000, remainingSeconds: 1500 } }),
      pick("focusSession"),
      { active: true, endsAt: NOW + 1_500_000, remainingSeconds: 1500 },
    ],
    // A stored "__proto__" key stays an own key of its map and never becomes the map's prototype.
    [
      "__proto__ in positions",
      parsedRecord('"positions":{"__proto__":{"x":5,"y":6}}'),
      (s) => prototypeOf(s.positions),
      { ordinary: true, ownKey: { x: 5, y: 6 } },
    ],
    [
      "__proto__ in sizes",
      parsedRecord('"sizes":{"__proto__":{"width":2,"height":2}}'),
      (s) => prototypeOf(s.sizes),
      { ordinary: true, ownKey: { width: 2, height: 2 } },
    ],
    [
      "__proto__ in collapsedGroups",
      parsedRecord('"collapsedGroups":{"__proto__":{"focus":true}}'),
      (s) => [prototypeOf(s.collapsedGroups), s.collapsedGroups.focus],
      [{ ordinary: true, ownKey: { focus: true } }, undefined],
    ],
    [
      "__proto__ in groupSettings",
      parsedRecord('"groupSettings":{"__proto__":{"sort":"name"}}'),
      (s) => [prototypeOf(s.groupSettings), s.groupSettings.focus],
      [{ ordinary: true, ownKey: { sort: "name" } }, defaultGroupSettings().focus],
    ],
    [
      "__proto__ in a card's itemTabIds",
      parsedRecord('"groupSettings":{"focus":{"itemTabIds":{"__proto__":{"Notes":"tab-1"}}}}'),
      (s) => prototypeOf(s.groupSettings.focus.itemTabIds),
      { ordinary: true, ownKey: { Notes: "tab-1" } },
    ],
    [
      "__proto__ in a card's itemIcons",
      parsedRecord('"groupSettings":{"focus":{"itemIcons":{"__proto__":{"Notes":"plug"}}}}'),
      (s) => prototypeOf(s.groupSettings.focus.itemIcons),
      { ordinary: true, ownKey: { Notes: "plug" } },
    ],
    [
      "__proto__ in floatingPanelPositions",
      parsedRecord('"floatingPanelPositions":{"__proto__":{"suno":{"x":1,"y":1}}}'),
      (s) => [prototypeOf(s.floatingPanelPositions).ordinary, s.floatingPanelPositions.suno],
      [true, { x: 854, y: 92 }],
    ],
    [
      "__proto__ in floatingPanelAccents",
      parsedRecord('"floatingPanelAccents":{"__proto__":{"suno":"mint"}}'),
      (s) => [prototypeOf(s.floatingPanelAccents).ordinary, s.floatingPanelAccents.suno],
      [true, "gold"],
    ],
    [
      "__proto__ in a desktop's positions and sizes",
      parsedRecord(
        '"desktopOptions":[{"id":"desktop-9","groupIds":[],"positions":{"__proto__":{"x":1,"y":1}},"sizes":{"__proto__":{"width":1,"height":1}}}]',
      ),
      (s) => [prototypeOf(s.desktopOptions[0].positions).ordinary, prototypeOf(s.desktopOptions[0].sizes).ordinary],
      [true, true],
    ],
  ])("%s", (_case, stored, read, expected) => {
    expect(read(normalise(stored))).toEqual(expected);
  });

  it("takes panel places from the window size at start-up", () => {
    const state = normalise(record({}), { width: 800, height: 500 });
    expect(state.floatingPanelPositions.obsidian).toEqual({ x: 410, y: 92 });
    expect(state.floatingPanelPositions.companion).toEqual({ x: 24, y: 50 });
  });
});

describe("loadWorkspace", () => {
  const context = { nowMs: NOW, windowSize: WINDOW };
  const BACKUP_KEY = "nestglow-workspace-unreadable-v1";

  /** A device store holding the given texts by key, recording every write; `refuse` makes every write throw. */
  function deviceStore(held: Record<string, string>, refuse = false) {
    const texts = new Map(Object.entries(held));
    const writes: [string, string][] = [];
    return {
      texts,
      writes,
      getItem: (key: string) => texts.get(key) ?? null,
      setItem(key: string, text: string) {
        if (refuse) throw new DOMException("Quota exceeded", "QuotaExceededError");
        writes.push([key, text]);
        texts.set(key, text);
      },
    };
  }

  it.each<[string, Record<string, string>, string]>([
    ["a missing key reads as the empty record", {}, "calm"],
    ["the record is read under its own key", { [WORKSPACE_KEY]: JSON.stringify(record({ moodId: "night" })) }, "night"],
  ])("%s", (_case, held, moodId) => {
    const storage = deviceStore(held);
    expect(loadWorkspace(storage, context)).toEqual({ workspace: moodId === "calm" ? fresh : normalise(record({ moodId })), keep: null });
    expect(storage.writes).toEqual([]);
  });

  it("a store that refuses to be read reads as the empty record", () => {
    const storage = {
      getItem: () => {
        throw new Error("SecurityError");
      },
      setItem: () => {
        throw new Error("SecurityError");
      },
    };
    expect(loadWorkspace(storage, context)).toEqual({ workspace: fresh, keep: null });
  });

  it.each<[string, number]>([
    ["version 2", 2],
    ["version 7", 7],
    ["version 1.5", 1.5],
  ])("a record of %s starts from defaults, writes nothing and keeps the record", (_case, version) => {
    const text = JSON.stringify({ version, moodId: "night", sunoWorkflow: { title: "Future Song" } });
    const storage = deviceStore({ [WORKSPACE_KEY]: text });
    expect(loadWorkspace(storage, context)).toEqual({ workspace: fresh, keep: "newer" });
    expect(storage.writes).toEqual([]);
  });

  it.each<[string, string]>([
    ["text that does not parse", '{"version":1,"moodId":"night"'],
    ["a value that is no object", "[1,2,3]"],
    ["a record without a version", '{"moodId":"night"}'],
    ["a record of a version before every known one", '{"version":0,"moodId":"night"}'],
  ])("%s is copied to the backup key before defaults may be written over it", (_case, text) => {
    const storage = deviceStore({ [WORKSPACE_KEY]: text });
    expect(loadWorkspace(storage, context)).toEqual({ workspace: fresh, keep: null });
    expect(storage.writes).toEqual([[BACKUP_KEY, text]]);
  });

  it("never replaces a backup already kept", () => {
    const storage = deviceStore({ [WORKSPACE_KEY]: "{second", [BACKUP_KEY]: "{first" });
    expect(loadWorkspace(storage, context).keep).toBeNull();
    expect(storage.writes).toEqual([]);
    expect(storage.texts.get(BACKUP_KEY)).toBe("{first");
  });

  it("leaves unreadable text alone when it cannot be copied aside", () => {
    const storage = deviceStore({ [WORKSPACE_KEY]: "{not json" }, true);
    expect(loadWorkspace(storage, context)).toEqual({ workspace: fresh, keep: "unreadable" });
    expect(storage.texts.get(WORKSPACE_KEY)).toBe("{not json");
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
    [
      "entries without an id are dropped",
      [null, 3, { label: "x" }, own],
      ["desktop-9", "desktop-1", "desktop-2", "desktop-3", "suno-studio"],
    ],
  ])("%s", (_case, stored, ids) => {
    expect(mergeDesktops(stored).map((desktop) => desktop.id)).toEqual(ids);
  });

  it("keeps a stored built-in desktop's own layout", () => {
    const edited = { ...BUILT_IN_DESKTOPS[0], label: "Home", groupIds: ["tools"] };
    expect(mergeDesktops([edited])[0]).toEqual(edited);
  });
});

describe("writing the record", () => {
  it("writes version 1 and the 26 saved values in their fixed order, the user's own tiles last", () => {
    expect(Object.keys(buildRecord(fresh))).toEqual([
      "version",
      "mode",
      "desktopId",
      "positions",
      "sizes",
      "magnetEnabled",
      "moodId",
      "moodOptions",
      "desktopOptions",
      "desktopScrollable",
      "cardUiScale",
      "layoutZoom",
      "welcomeVisible",
      "use24HourTime",
      "groupSettings",
      "collapsedGroups",
      "experienceMode",
      "maturePersonality",
      "matureModeDisabled",
      "companionSettings",
      "selectedLocalModel",
      "focusSession",
      "floatingPanelPositions",
      "floatingPanelAccents",
      "hiddenGroupIds",
      "sunoWorkflow",
      "customItems",
    ]);
  });

  it("reads back what it wrote", () => {
    const state = { ...normalise(record({ moodId: "night", hiddenGroupIds: ["tools"], layoutZoom: 1.2 })), mode: "grid" as const };
    expect(normalise(JSON.parse(JSON.stringify(buildRecord(state))))).toEqual(state);
  });
});

describe("keeping the current desktop in step", () => {
  it("lays the live layout over the current desktop's record only", () => {
    const state = {
      ...fresh,
      desktopId: "desktop-2",
      positions: { suno: { x: 20, y: 30 }, tools: { x: 5, y: 6 } },
      sizes: { suno: { width: 2, height: 1 } },
    };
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
