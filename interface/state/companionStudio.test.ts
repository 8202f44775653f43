import { afterEach, describe, expect, it, vi } from "vitest";
import { presetSettings } from "../model/companion";
import { SNAPSHOTS_KEY } from "../model/snapshots";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import {
  choosePreset,
  editCompanionField,
  resetCompanionSettings,
  saveCompanionToSnapshot,
  showCompanionStudioTab,
} from "./companionStudio";
import { closeAllPopups, openPanel } from "./popups";
import { createAppStore } from "./store";

const windowSize = { width: 1440, height: 900 };
const fresh: AppState = {
  workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
  view: initialViewState(windowSize, ""),
};

afterEach(() => vi.unstubAllGlobals());

describe("the Studio's changes to the companion", () => {
  const edited = [
    (state: AppState) => editCompanionField(state, "name", "Pip"),
    (state: AppState) => editCompanionField(state, "status", "Out For Tea"),
    (state: AppState) => editCompanionField(state, "tone", "Direct"),
  ].reduce((state, edit) => edit(state), choosePreset(fresh, "tide"));

  it("an edit marks the record custom", () => {
    expect(edited.workspace.companionSettings).toEqual({
      ...presetSettings("tide"),
      presetId: "custom",
      name: "Pip",
      status: "Out For Tea",
      tone: "Direct",
    });
  });

  it.each([["tide"], ["ember"]])("choosing %s after edits replaces name, status and tone with the preset's", (id) => {
    expect(choosePreset(edited, id).workspace.companionSettings).toEqual(presetSettings(id));
  });

  it("reset brings Moxi back", () => {
    expect(resetCompanionSettings(edited).workspace.companionSettings).toEqual(presetSettings("moxi"));
  });

  it("closing every popup keeps the Studio's tab", () => {
    const closed = closeAllPopups(showCompanionStudioTab(openPanel(fresh, "studio"), "style"));
    expect([closed.view.panels.studio, closed.view.companionStudio.tab]).toEqual([false, "style"]);
  });
});

describe("saving the companion to a snapshot", () => {
  it("stores a snapshot holding the companion, then closes the Studio", () => {
    const written = new Map<string, string>();
    vi.stubGlobal("window", { localStorage: { setItem: (key: string, text: string) => written.set(key, text) } });
    const store = createAppStore(openPanel(editCompanionField(fresh, "name", "Pip"), "studio"), {
      write: () => {},
      timers: { setTimeout: () => 0, clearTimeout: () => {} },
    });
    saveCompanionToSnapshot(store, 5);
    const [snapshot] = JSON.parse(written.get(SNAPSHOTS_KEY)!);
    expect(snapshot.data.companionSettings.name).toBe("Pip");
    expect(store.getState().view.panels.studio).toBe(false);
    expect(store.getState().view.backups.snapshots).toHaveLength(1);
  });

  it("keeps the Studio open and tells it why when the device store is full", () => {
    vi.stubGlobal("window", {
      localStorage: {
        setItem: () => {
          throw new DOMException("Quota exceeded", "QuotaExceededError");
        },
      },
    });
    const store = createAppStore(openPanel(fresh, "studio"), { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } });
    saveCompanionToSnapshot(store, 5);
    const { panels, backups } = store.getState().view;
    expect([panels.studio, backups.snapshots]).toEqual([true, []]);
    expect(backups.refusal).toEqual({ place: "studio", text: "Device Storage Is Full, So The Snapshot Was Not Saved." });
  });
});
