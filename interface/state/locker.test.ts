import { describe, expect, it } from "vitest";
import { LOCKER_STATUS } from "../model/locker";
import type { LockerAsset } from "../model/records";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import {
  applyDownloaded,
  applyImported,
  applyLockerFolder,
  downloadRefusal,
  importRefusal,
  removeLockerAsset,
  setLockerFields,
} from "./locker";

const windowSize = { width: 1440, height: 900 };
const clock = () => ({ nowMs: Date.UTC(2025, 0, 1), random: 0.5 });
const asset = (id: string): LockerAsset => ({
  id,
  label: id,
  kind: "song",
  sourceUrl: `https://x.test/${id}.mp3`,
  fileName: `${id}.mp3`,
  addedAt: "2025-01-01T00:00:00.000Z",
  stored: false,
});

function stateWith(assets: LockerAsset[]): AppState {
  const workspace = normaliseWorkspace(null, { nowMs: 0, windowSize });
  workspace.sunoWorkflow = { ...workspace.sunoWorkflow, locker: { folderName: "Songs", assets } };
  return { workspace, view: initialViewState(windowSize, "") };
}

const ids = (state: AppState) => state.workspace.sunoWorkflow.locker.assets.map((entry) => entry.id);

describe("locker state", () => {
  it("starts with the studio's first status, not busy, with no folder access", () => {
    const { view } = stateWith([]);
    expect(view.suno.status).toBe("Build Your Brief Locally, Then Review It In Suno’s Official Create Page.");
    expect(view.suno.busy).toBe(false);
    expect(view.locker).toMatchObject({ folder: null, rightsConfirmed: false, assetType: "song" });
  });

  it("keeps the chosen folder's access and saves its name", () => {
    const state = applyLockerFolder(stateWith([]), { name: "Locker “A”", handle: "locker-1" });
    expect(state.workspace.sunoWorkflow.locker.folderName).toBe("Locker “A”");
    expect(state.view.locker.folder).toEqual({ name: "Locker “A”", handle: "locker-1" });
    expect(state.view.suno.status).toBe(
      "Music Locker Ready In “Locker “A””. Nestglow Will Only Write Files You Explicitly Add Or Download.",
    );
  });

  it("puts imported files before the list held when the copy ends", () => {
    const later = removeLockerAsset(stateWith([asset("a"), asset("b")]), "a");
    const state = applyImported(
      later,
      [
        { name: "one.wav", fileName: "1-one.wav", sizeBytes: 5 },
        { name: "two.png", fileName: "1-two.png", sizeBytes: 6 },
      ],
      clock,
    );
    expect(state.workspace.sunoWorkflow.locker.assets.map((entry) => entry.label)).toEqual(["one", "two", "b"]);
    expect(state.view.suno.status).toBe("2 Files Were Copied Into Songs.");
  });

  it("marks a downloaded asset stored, and changes nothing in the list when it was removed meanwhile", () => {
    const state = applyDownloaded(stateWith([asset("a"), asset("b")]), asset("b"), "1-b.mp3", 99);
    expect(state.workspace.sunoWorkflow.locker.assets[1]).toMatchObject({ fileName: "1-b.mp3", sizeBytes: 99, stored: true });
    expect(state.view.suno.status).toBe("Saved b To Songs.");
    const removed = removeLockerAsset(stateWith([asset("a"), asset("b")]), "b");
    expect(ids(applyDownloaded(removed, asset("b"), "1-b.mp3", 99))).toEqual(["a"]);
  });

  it("refuses import and download in the order rights, then folder", () => {
    const state = stateWith([asset("a")]);
    const confirmed = setLockerFields(state, { rightsConfirmed: true });
    const ready = {
      ...confirmed,
      view: { ...confirmed.view, locker: { ...confirmed.view.locker, folder: { name: "Songs", handle: "h" } } },
    };
    expect([importRefusal(state), importRefusal(confirmed), importRefusal(ready)]).toEqual([
      LOCKER_STATUS.importNeedsRights,
      LOCKER_STATUS.importNeedsFolder,
      null,
    ]);
    const imported = { ...asset("i"), sourceUrl: undefined };
    expect(downloadRefusal(ready, imported)).toBe(LOCKER_STATUS.downloadNoLink);
    expect([downloadRefusal(state, asset("a")), downloadRefusal(confirmed, asset("a")), downloadRefusal(ready, asset("a"))]).toEqual([
      LOCKER_STATUS.downloadNeedsRights,
      LOCKER_STATUS.downloadNeedsFolder,
      null,
    ]);
  });
});
