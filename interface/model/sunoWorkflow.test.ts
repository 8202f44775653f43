import { describe, expect, it } from "vitest";
import { NO_MUSIC_FOLDER, type LockerAsset } from "./records";
import { loadMusicLocker, loadSunoWorkflow } from "./sunoWorkflow";

const asset: LockerAsset = {
  id: "suno-asset-1-a",
  label: "Demo",
  kind: "song",
  sourceUrl: "https://example.com/demo.mp3",
  fileName: "demo.mp3",
  addedAt: "2025-06-01T12:00:00.000Z",
  stored: false,
};

describe("loadMusicLocker", () => {
  it.each<[string, unknown, unknown]>([
    ["a locker without assets", { folderName: "Beats" }, { folderName: "Beats", assets: [] }],
    ["assets that are no list", { folderName: "Beats", assets: "none" }, { folderName: "Beats", assets: [] }],
    ["a folder name that is no text", { folderName: 7, assets: [asset] }, { folderName: NO_MUSIC_FOLDER, assets: [asset] }],
    [
      "entries that are no assets are dropped",
      { folderName: "Beats", assets: [null, 7, "x", [], asset] },
      { folderName: "Beats", assets: [asset] },
    ],
    [
      "an entry without a text id is dropped",
      { folderName: "Beats", assets: [{ label: "No Id" }, { ...asset, id: 3 }, { ...asset, id: "" }] },
      { folderName: "Beats", assets: [] },
    ],
    [
      "half an entry takes the defaults of what it lacks",
      { folderName: "Beats", assets: [{ id: "half" }] },
      { folderName: "Beats", assets: [{ id: "half", label: "Nestglow Asset", kind: "other", fileName: "", addedAt: "", stored: false }] },
    ],
    [
      "fields of another kind take their defaults; optional ones are left out",
      {
        folderName: "Beats",
        assets: [{ ...asset, label: null, kind: "tune", fileName: "beat.wav", sourceUrl: 5, sizeBytes: "big", stored: "yes", addedAt: 1 }],
      },
      {
        folderName: "Beats",
        assets: [{ id: asset.id, label: "beat.wav", kind: "other", fileName: "beat.wav", addedAt: "", stored: false }],
      },
    ],
    [
      "a negative size is left out",
      { folderName: "Beats", assets: [{ ...asset, stored: true, sizeBytes: -4 }] },
      { folderName: "Beats", assets: [{ ...asset, stored: true }] },
    ],
    [
      "fields this build does not know stay",
      { folderName: "Beats", assets: [{ ...asset, rating: 5 }], sort: "new" },
      { folderName: "Beats", assets: [{ ...asset, rating: 5 }], sort: "new" },
    ],
    ["a locker that is no object", [asset], { folderName: NO_MUSIC_FOLDER, assets: [] }],
  ])("%s", (_case, stored, locker) => {
    expect(loadMusicLocker(stored)).toEqual(locker);
  });
});

describe("a stored project's locker", () => {
  it("is read with the same care on load", () => {
    expect(loadSunoWorkflow({ title: "Night Drive", locker: { folderName: "Beats", assets: [null, asset] } }).locker).toEqual({
      folderName: "Beats",
      assets: [asset],
    });
  });
});
