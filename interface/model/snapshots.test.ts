import { describe, expect, it } from "vitest";
import { BUILT_IN_DESKTOPS, BUILT_IN_MOODS, DEFAULT_PANEL_ACCENTS, DEFAULT_POSITIONS, DEFAULT_SIZES } from "./catalogue";
import { defaultPanelPositions } from "./geometry";
import { defaultGroupSettings } from "./groupSettings";
import { defaultCompanionSettings, defaultSunoWorkflow } from "./records";
import {
  addSnapshot,
  buildSnapshot,
  parseSnapshotList,
  restoreSnapshot,
  SNAPSHOT_DATA_KEYS,
  snapshotLabel,
  snapshotTime,
  type SnapshotRecord,
} from "./snapshots";
import { normaliseWorkspace, type WorkspaceState } from "./workspace";

const windowSize = { width: 1440, height: 900 };
const smallWindow = { width: 1000, height: 700 };
const fresh = normaliseWorkspace(null, { nowMs: 0, windowSize });

/** A workspace that differs from the fresh one in every saved value. */
const changed: WorkspaceState = {
  ...fresh,
  positions: { focus: { x: 9, y: 9 } },
  sizes: { focus: { width: 2, height: 2 } },
  mode: "grid",
  desktopId: "desktop-2",
  moodId: "night",
  moodOptions: [{ id: "night", label: "Night", title: "Late" }],
  desktopScrollable: true,
  cardUiScale: 1.15,
  layoutZoom: 0.8,
  collapsedGroups: { tools: true },
  magnetEnabled: false,
  welcomeVisible: false,
  use24HourTime: true,
  experienceMode: "mature",
  maturePersonality: "Sassy",
  matureModeDisabled: true,
  selectedLocalModel: "llama",
  focusSession: { active: true, endsAt: 5, remainingSeconds: 600 },
  floatingPanelPositions: { ...fresh.floatingPanelPositions, suno: { x: 1, y: 2 } },
  floatingPanelAccents: { ...fresh.floatingPanelAccents, suno: "rose" },
  hiddenGroupIds: ["explore"],
  sunoWorkflow: { ...fresh.sunoWorkflow, title: "Song" },
};

describe("building a snapshot", () => {
  const when = Date.UTC(2025, 11, 14, 13, 5, 9, 123);

  it("holds the 26 saved values in their fixed order, without the version", () => {
    const snapshot = buildSnapshot(changed, when, "en-US");
    expect(Object.keys(snapshot.data)).toEqual([
      "positions",
      "sizes",
      "mode",
      "desktopId",
      "moodId",
      "moodOptions",
      "desktopOptions",
      "desktopScrollable",
      "cardUiScale",
      "layoutZoom",
      "groupSettings",
      "collapsedGroups",
      "magnetEnabled",
      "companionSettings",
      "welcomeVisible",
      "use24HourTime",
      "experienceMode",
      "maturePersonality",
      "matureModeDisabled",
      "selectedLocalModel",
      "focusSession",
      "floatingPanelPositions",
      "floatingPanelAccents",
      "hiddenGroupIds",
      "sunoWorkflow",
      "customItems",
    ]);
    expect(snapshot.data.use24HourTime).toBe(true);
    expect(snapshot.data.hiddenGroupIds).toEqual(["explore"]);
    expect([...SNAPSHOT_DATA_KEYS].sort()).toEqual(Object.keys(fresh).sort());
  });

  it("is named after the moment: id in milliseconds, ISO time, label in the locale's date and time", () => {
    const snapshot = buildSnapshot(fresh, when, "en-US");
    expect([snapshot.id, snapshot.createdAt]).toEqual(["1765717509123", "2025-12-14T13:05:09.123Z"]);
    expect(snapshot.label).toMatch(/^Snapshot 12\/1[45]\/2025, \d{1,2}:\d{2}:09\s[AP]M$/);
    expect(buildSnapshot(fresh, when, "de-DE").label).toMatch(/^Snapshot 1[45]\.12\.2025, \d{2}:\d{2}:09$/);
  });
});

describe("the snapshot list", () => {
  const numbered = (n: number): SnapshotRecord => ({ id: String(n), label: `S${n}`, createdAt: "", data: {} });

  it("puts a new snapshot first and keeps the newest twenty", () => {
    const twenty = Array.from({ length: 20 }, (_, index) => numbered(20 - index));
    const list = addSnapshot(twenty, numbered(21));
    expect(list.map((entry) => entry.id)).toEqual(Array.from({ length: 20 }, (_, index) => String(21 - index)));
    expect(addSnapshot([numbered(1)], numbered(2)).map((entry) => entry.id)).toEqual(["2", "1"]);
  });

  it.each([
    [null, 0],
    ["not json", 0],
    ['{"a":1}', 0],
    ['[{"id":"1"},{"id":"2"}]', 2],
  ])("reads %j as %i entries", (text, count) => {
    expect(parseSnapshotList(text)).toHaveLength(count);
  });
});

describe("restoring a snapshot", () => {
  it("brings back every value of a snapshot of a changed workspace", () => {
    const restored = restoreSnapshot(fresh, buildSnapshot(changed, 1), windowSize);
    expect(restored).toEqual(changed);
  });

  const empty = restoreSnapshot(changed, { id: "1", label: "Old", createdAt: "", data: {} }, smallWindow);
  const nulls = restoreSnapshot(changed, { data: Object.fromEntries(SNAPSHOT_DATA_KEYS.map((key) => [key, null])) }, smallWindow);

  it.each<[keyof WorkspaceState, unknown]>([
    ["positions", DEFAULT_POSITIONS],
    ["sizes", DEFAULT_SIZES],
    ["mode", "free"],
    ["desktopId", "desktop-1"],
    ["moodId", "calm"],
    ["moodOptions", BUILT_IN_MOODS],
    ["desktopOptions", BUILT_IN_DESKTOPS],
    ["desktopScrollable", false],
    ["cardUiScale", 1],
    ["layoutZoom", 1],
    ["groupSettings", defaultGroupSettings()],
    ["collapsedGroups", {}],
    ["magnetEnabled", true],
    ["companionSettings", defaultCompanionSettings()],
    ["welcomeVisible", true],
    ["use24HourTime", false],
    ["experienceMode", "sfw"],
    ["maturePersonality", "Dry Wit"],
    ["matureModeDisabled", false],
    ["selectedLocalModel", ""],
    ["focusSession", { active: false, endsAt: null, remainingSeconds: 1500 }],
    ["floatingPanelPositions", defaultPanelPositions(smallWindow)],
    ["floatingPanelAccents", DEFAULT_PANEL_ACCENTS],
    ["hiddenGroupIds", []],
    ["sunoWorkflow", defaultSunoWorkflow()],
    ["customItems", {}],
  ])("a missing or null %s falls back", (key, fallback) => {
    expect(empty[key]).toEqual(fallback);
    expect(nulls[key]).toEqual(fallback);
  });

  it.each<[string, Record<string, unknown>, Partial<WorkspaceState>]>([
    ["scales are clamped", { cardUiScale: 2, layoutZoom: 0.5 }, { cardUiScale: 1.15, layoutZoom: 0.8 }],
    ["an empty mood list gives the built-in moods", { moodOptions: [] }, { moodOptions: BUILT_IN_MOODS.map((m) => ({ ...m })) }],
    ["a 24-hour clock comes back", { use24HourTime: true }, { use24HourTime: true }],
    [
      "accents are laid over the defaults",
      { floatingPanelAccents: { suno: "gold" } },
      { floatingPanelAccents: { ...DEFAULT_PANEL_ACCENTS, suno: "gold" } },
    ],
    [
      "panel places are taken whole",
      { floatingPanelPositions: { suno: { x: 3, y: 4 } } },
      { floatingPanelPositions: { suno: { x: 3, y: 4 } } as WorkspaceState["floatingPanelPositions"] },
    ],
    [
      "the song project is laid over the default project",
      { sunoWorkflow: { title: "Mine", weirdness: 80 } },
      { sunoWorkflow: { ...defaultSunoWorkflow(), title: "Mine", weirdness: 80 } },
    ],
    [
      "a stored focus session is taken unchanged, even one that has ended",
      { focusSession: { active: true, endsAt: 10, remainingSeconds: 1500 } },
      { focusSession: { active: true, endsAt: 10, remainingSeconds: 1500 } },
    ],
    [
      "card settings are laid over the defaults entry by entry",
      { groupSettings: { tools: { sort: "name" } } },
      { groupSettings: { ...defaultGroupSettings(), tools: { sort: "name" } as never } },
    ],
  ])("%s", (_case, data, expected) => {
    expect(restoreSnapshot(fresh, { data }, windowSize)).toMatchObject(expected);
  });

  it("leaves out a desktop created after the snapshot and adds back built-in desktops it lacks", () => {
    const before = buildSnapshot(fresh, 1);
    const later: WorkspaceState = { ...fresh, desktopOptions: [...fresh.desktopOptions, { ...BUILT_IN_DESKTOPS[0], id: "desktop-9" }] };
    expect(restoreSnapshot(later, before, windowSize).desktopOptions.map((desktop) => desktop.id)).toEqual([
      "desktop-1",
      "desktop-2",
      "desktop-3",
      "suno-studio",
    ]);
    const custom = { data: { desktopOptions: [{ ...BUILT_IN_DESKTOPS[0], id: "mine" }] } };
    expect(restoreSnapshot(fresh, custom, windowSize).desktopOptions.map((desktop) => desktop.id)).toEqual([
      "mine",
      "desktop-1",
      "desktop-2",
      "desktop-3",
      "suno-studio",
    ]);
  });

  it.each([null, "text", { id: "1", label: "No data" }, { data: [] }, { data: "x" }])("restores nothing from %j", (snapshot) => {
    expect(restoreSnapshot(changed, snapshot, windowSize)).toBe(changed);
  });

  it("reads a label and a creation time only where an entry has them", () => {
    expect([snapshotLabel({ label: "A" }), snapshotLabel({ label: 3 }), snapshotLabel(null)]).toEqual(["A", "", ""]);
    expect(snapshotTime({ createdAt: "2025-12-14T13:05:09.123Z" }, "en-US")).toMatch(/^12\/1[45]\/2025, \d{1,2}:05:09\s[AP]M$/);
    expect([snapshotTime({ createdAt: "soon" }), snapshotTime({ createdAt: 5 }), snapshotTime(undefined)]).toEqual(["", "", ""]);
  });
});
