import { describe, expect, it } from "vitest";
import { readCustomItems } from "../model/customItems";
import { PACK_ERRORS } from "../model/desktopPack";
import { normaliseWorkspace, syncCurrentDesktop } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { desktopPackDownload, importDesktopPackText, PACK_NOTES } from "./desktopPacks";

const windowSize = { width: 1440, height: 900 };
const NOW = 1_765_717_509_123;

function freshState(): AppState {
  return { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
}

function packText(overrides: Record<string, unknown> = {}): string {
  return JSON.stringify({
    kind: "nestglow-desktop-pack",
    version: 1,
    desktop: {
      id: "desktop-1",
      label: "Night Desk",
      subtitle: "Shared",
      groupIds: ["focus", "not-a-card", "creative"],
      positions: { focus: { x: 140, y: 12.25 }, creative: { x: 33.3, y: 61 } },
      sizes: { focus: { width: 20, height: 0.2 } },
    },
    ...overrides,
  });
}

const current = (state: AppState) => state.workspace.desktopOptions.find((desktop) => desktop.id === state.workspace.desktopId)!;

describe("importing a desktop pack", () => {
  it("appends the desktop, opens it on its first card and reports it", () => {
    const before = freshState();
    const next = importDesktopPackText(before, packText(), NOW);
    expect(next.workspace.desktopOptions).toHaveLength(before.workspace.desktopOptions.length + 1);
    expect(current(next)).toMatchObject({ id: `desktop-pack-${NOW}`, label: "Night Desk", groupIds: ["focus", "creative"] });
    expect(next.view.selectedGroupId).toBe("focus");
    expect([next.workspace.positions.focus, next.workspace.sizes.focus]).toEqual([
      { x: 100, y: 12.25 },
      { width: 12, height: 1 },
    ]);
    expect(next.view.curatorNote).toBe(PACK_NOTES.imported("Night Desk"));
  });

  it.each<[string, string, string]>([
    ["a text file", "hello there", "is not valid JSON"],
    ["version 2", packText({ version: 2 }), PACK_ERRORS.invalid],
    ["no supported cards", packText({ desktop: { groupIds: ["gone"] } }), PACK_ERRORS.noCards],
  ])("changes nothing but the note for %s", (_case, text, message) => {
    const before = freshState();
    const next = importDesktopPackText(before, text, NOW);
    expect(next.workspace).toBe(before.workspace);
    expect(next.view.curatorNote).toContain(message);
  });

  it("keeps the imported places exactly when the pack chooses the grid", () => {
    const next = importDesktopPackText(freshState(), packText({ mode: "grid" }), NOW);
    expect(next.workspace.mode).toBe("grid");
    expect(next.workspace.positions.creative).toEqual({ x: 33.3, y: 61 });
  });

  it.each<[string, unknown, string, number]>([
    ["an existing mood id selects that mood", { id: "calm", label: "Other", title: "Ignored." }, "calm", 6],
    ["a new mood is added under a shared id", { id: "rain", label: "Rain", title: "Soft Rain." }, `shared-mood-${NOW}`, 7],
  ])("%s", (_case, mood, moodId, moodCount) => {
    const next = importDesktopPackText(freshState(), packText({ mood }), NOW);
    expect([next.workspace.moodId, next.workspace.moodOptions.length]).toEqual([moodId, moodCount]);
    expect(next.workspace.moodOptions.find((candidate) => candidate.id === moodId)!.label).toBe(moodId === "calm" ? "Calm Office" : "Rain");
  });

  it("replaces the settings of the cards the pack names, whole, and keeps the others", () => {
    const before = freshState();
    const next = importDesktopPackText(before, packText({ groupSettings: { focus: { sort: "name" }, creative: "bad" } }), NOW);
    expect(next.workspace.groupSettings.focus).toEqual({ sort: "name" });
    expect(next.workspace.groupSettings.creative).toEqual(before.workspace.groupSettings.creative);
  });

  it("adds the pack's own tiles to each card's, keeping application tiles whatever is installed, skipping names the card holds", () => {
    const tile = (id: string, label: string, target: Record<string, string>) => ({ id, label, icon: "rocket", tone: "violet", target });
    const mine = { focus: [tile("item-1", "Mail", { kind: "link", url: "https://mail.example/" })] };
    const before = { ...freshState(), workspace: { ...freshState().workspace, customItems: readCustomItems(mine) } };
    const customItems = {
      focus: [
        tile("item-2", "MAIL", { kind: "link", url: "https://other.example/" }),
        tile("item-3", "Editor", { kind: "app", appId: "no.such.editor.desktop" }),
      ],
      tools: [tile("item-1", "Files", { kind: "folder", folderId: "folder-0123456789abcdef0123456789abcdef" })],
      nowhere: [tile("item-4", "X", { kind: "link", url: "https://x.example/" })],
    };
    const next = importDesktopPackText(before, packText({ customItems }), NOW);
    const labels = Object.fromEntries(
      Object.entries(next.workspace.customItems).map(([id, items]) => [id, items.map((item) => item.label)]),
    );
    expect(labels).toEqual({ focus: ["Mail", "Editor"], tools: ["Files"] });
    expect(importDesktopPackText(before, packText({ customItems: "bad" }), NOW).workspace.customItems).toEqual(
      before.workspace.customItems,
    );
  });

  it("imports the same file twice as two desktops with their own ids", () => {
    const once = importDesktopPackText(freshState(), packText(), NOW);
    const twice = importDesktopPackText({ ...once, workspace: syncCurrentDesktop(once.workspace) }, packText(), NOW);
    const ids = twice.workspace.desktopOptions.map((desktop) => desktop.id);
    expect(ids.filter((id) => id.startsWith("desktop-pack-"))).toEqual([`desktop-pack-${NOW}`, `desktop-pack-${NOW + 1}`]);
  });
});

describe("downloading a desktop pack", () => {
  it("holds all twelve cards of Desktop 1 and names the file after it", () => {
    const { pack, fileName } = desktopPackDownload(freshState().workspace, NOW);
    expect(fileName).toBe("desktop-1-desktop-pack.nestglow.json");
    expect(Object.keys(pack.desktop.positions)).toHaveLength(12);
    expect(pack.desktop.groupIds).toEqual(["focus", "connectors", "social", "creative", "tools"]);
  });

  it("round-trips: the downloaded pack imports as a desktop with the same cards and layout", () => {
    const state = freshState();
    const { pack } = desktopPackDownload(state.workspace, NOW);
    const next = importDesktopPackText(state, JSON.stringify(pack), NOW);
    expect(current(next).groupIds).toEqual(pack.desktop.groupIds);
    expect(next.workspace.positions).toEqual(state.workspace.positions);
    expect(current(next).label).toBe("Desktop 1");
  });
});
