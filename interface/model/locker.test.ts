import { describe, expect, it } from "vitest";
import {
  addAssets,
  assetLine,
  downloadName,
  fileNameFromLink,
  importedAsset,
  importedStatus,
  kindOf,
  labelFromFileName,
  linkAsset,
  lockerFigures,
  lockerFileName,
  LOCKER_STATUS,
  markStored,
  numberedFileName,
  removeAsset,
  safeFileName,
  sizeText,
  type LinkFields,
} from "./locker";
import { NO_MUSIC_FOLDER, type LockerAsset, type MusicLocker } from "./records";

const NOW = Date.UTC(2025, 5, 1, 12, 0, 0, 123);
const clock = { nowMs: NOW, random: 0.123456789 };

describe("kindOf", () => {
  it.each([
    ["Song.MP3", "song"],
    ["https://x.test/a/b.flac?download=1#t", "song"],
    ["take.aiff", "song"],
    ["cover.JPEG", "image"],
    ["art.svg#frag", "image"],
    ["clip.m4v", "video"],
    ["https://x.test/clip.webm?x=.mp3", "video"],
    ["lyrics.lrc", "other"],
    ["https://suno.com/song/abc", "other"],
    ["mp3", "other"],
  ] as const)("%s is %s", (name, kind) => {
    expect(kindOf(name)).toBe(kind);
  });
});

describe("fileNameFromLink", () => {
  it.each([
    ["https://cdn.test/a/My%20Song%E2%80%99s.mp3?sig=1", "My Song’s.mp3"],
    ["https://cdn.test/a/b/", "b"],
    ["https://cdn.test/", "fallback"],
    ["https://cdn.test/%E0%A4%A", "fallback"],
    ["not a link", "fallback"],
  ])("%s gives %s", (link, name) => {
    expect(fileNameFromLink(link, "fallback")).toBe(name);
  });
});

describe("safeFileName and lockerFileName", () => {
  it.each([
    ['a<b>c:d"e/f\\g|h?i*j', "a-b-c-d-e-f-g-h-i-j"],
    ["  two   words\u00a0\u2003here  ", "two words here"],
    ["tab\there", "tab-here"],
    ["nul\u0000and\u001fbell", "nul-and-bell"],
    ["../x", "..-x"],
    ["", "Nestglow Asset"],
    ["   ", "Nestglow Asset"],
  ])("%j becomes %j", (name, safe) => {
    expect(safeFileName(name)).toBe(safe);
  });

  it("keeps 110 code units, time prefix and hyphen included", () => {
    const written = lockerFileName("x".repeat(200) + ".mp3", NOW);
    expect(written).toHaveLength(110);
    expect(written.startsWith(`${NOW}-xxx`)).toBe(true);
  });

  it("does not end on half of a character outside the basic plane", () => {
    const prefix = `${NOW}-`;
    const name = "y".repeat(110 - prefix.length - 1) + "🎵🎵";
    expect(lockerFileName(name, NOW)).toBe(prefix + "y".repeat(110 - prefix.length - 1));
  });

  it("turns a name of only forbidden characters and spaces into the prefix and hyphens", () => {
    expect(lockerFileName("/ : * ?", NOW)).toBe(`${NOW}-- - - -`);
    expect(lockerFileName("<>|", NOW)).toBe(`${NOW}----`);
  });
});

describe("sizeText", () => {
  it.each([
    [undefined, "Link Only"],
    [0, "Link Only"],
    [0.5, "Link Only"],
    [1, "1 KB"],
    [1536, "2 KB"],
    [1048575, "1024 KB"],
    [1048576, "1.0 MB"],
    [1572864, "1.5 MB"],
    [104857599, "100.0 MB"],
    [104857600, "100 MB"],
    [157286400, "150 MB"],
  ])("%s bytes show %s", (size, text) => {
    expect(sizeText(size)).toBe(text);
  });
});

describe("labelFromFileName", () => {
  it.each([
    ["demo.final.mp3", "demo.final"],
    ["cover", "cover"],
    [".hidden", ".hidden"],
    ["trailing.", "trailing"],
  ])("%s is labelled %s", (name, label) => {
    expect(labelFromFileName(name)).toBe(label);
  });
});

describe("linkAsset", () => {
  const fields = (change: Partial<LinkFields>): LinkFields => ({ link: "", displayName: "", assetType: "song", ...change });

  it.each([
    ["", LOCKER_STATUS.linkMissing],
    ["   ", LOCKER_STATUS.linkMissing],
    ["ftp://files.test/a.mp3", LOCKER_STATUS.linkInvalid],
    ["song", LOCKER_STATUS.linkInvalid],
    ["javascript:alert(1)", LOCKER_STATUS.linkInvalid],
  ])("%j is refused with its status", (link, status) => {
    expect(linkAsset(fields({ link }), clock)).toBe(status);
  });

  it("builds a link asset from the serialised link and the decoded name", () => {
    const asset = linkAsset(fields({ link: "  HTTPS://CDN.test/a/My%20Take.mp3?x=1 ", assetType: "other" }), clock);
    expect(asset).toEqual({
      id: "suno-asset-" + NOW + "-4fzzz",
      label: "My Take.mp3",
      kind: "song",
      sourceUrl: "https://cdn.test/a/My%20Take.mp3?x=1",
      fileName: "My Take.mp3",
      addedAt: "2025-06-01T12:00:00.123Z",
      stored: false,
    });
  });

  it("files an image link under the chosen type, and falls back for names", () => {
    const asset = linkAsset(fields({ link: "https://suno.test/", displayName: "  Cover  " }), clock) as LockerAsset;
    expect([asset.kind, asset.label, asset.fileName]).toEqual(["song", "Cover", "Cover"]);
    const bare = linkAsset(fields({ link: "https://suno.test/", assetType: "image" }), clock) as LockerAsset;
    expect([bare.kind, bare.label, bare.fileName]).toEqual(["image", "Linked Suno Asset", "Linked Suno Asset"]);
  });
});

describe("the list", () => {
  const asset = (id: string, stored = false): LockerAsset => ({
    id,
    label: id,
    kind: "song",
    fileName: `${id}.mp3`,
    addedAt: "2025-06-01T12:00:00.000Z",
    stored,
    sourceUrl: "https://x.test/a.mp3",
  });
  const locker: MusicLocker = { folderName: NO_MUSIC_FOLDER, assets: [asset("a"), asset("b", true)] };

  it("adds new assets first in their order and removes by id only", () => {
    expect(addAssets(locker, [asset("c"), asset("d")]).assets.map((entry) => entry.id)).toEqual(["c", "d", "a", "b"]);
    expect(removeAsset(locker, "a").assets.map((entry) => entry.id)).toEqual(["b"]);
    expect(removeAsset(locker, "zz")).toEqual(locker);
  });

  it("marks the asset of that id stored, and leaves a list without it alone", () => {
    const stored = markStored(locker, "a", "1-a.mp3", 2048);
    expect(stored.assets[0]).toMatchObject({ fileName: "1-a.mp3", sizeBytes: 2048, stored: true });
    expect(markStored(locker, "gone", "x", 1)).toBe(locker);
  });

  it("counts every asset as linked and shows the folder status", () => {
    expect(lockerFigures(locker)).toEqual({ linked: 2, stored: 1, folderStatus: "—" });
    expect(lockerFigures({ ...locker, folderName: "Songs" }).folderStatus).toBe("Ready");
  });

  it("describes stored and linked assets", () => {
    expect(assetLine(asset("a"))).toBe("Audio · Source Link");
    expect(assetLine({ ...asset("b", true), kind: "other", sizeBytes: 1572864 })).toBe("Other · Stored · 1.5 MB");
  });

  it("builds an imported asset and names a download", () => {
    const imported = importedAsset({ name: "Final Mix.wav", fileName: `${NOW}-Final Mix.wav`, sizeBytes: 10 }, clock);
    expect(imported).toMatchObject({ label: "Final Mix", kind: "song", stored: true, sizeBytes: 10 });
    expect(imported.sourceUrl).toBeUndefined();
    expect(downloadName({ fileName: "", label: "Demo" })).toBe("Demo.bin");
    expect(downloadName({ fileName: "", label: "" })).toBe("Nestglow Asset.bin");
  });

  it("words the import count", () => {
    expect(importedStatus(1, "Songs")).toBe("1 File Was Copied Into Songs.");
    expect(importedStatus(3, "Songs")).toBe("3 Files Were Copied Into Songs.");
  });
});

describe("numberedFileName", () => {
  const long = `${"x".repeat(106)}.mp3`;
  it.each([
    ["the name itself first", "take.mp3", 0, "take.mp3"],
    ["a number before the extension", "take.mp3", 1, "take (1).mp3"],
    ["only the last dot starts the extension", "a.b.wav", 12, "a.b (12).wav"],
    ["no extension", "notes", 2, "notes (2)"],
    ["a leading dot is part of the stem", ".hidden", 1, ".hidden (1)"],
    ["a full-length name loses stem, not extension", long, 3, `${"x".repeat(102)} (3).mp3`],
  ])("%s", (_case, fileName, attempt, expected) => {
    const numbered = numberedFileName(fileName, attempt);
    expect(numbered).toBe(expected);
    expect(numbered.length).toBeLessThanOrEqual(110);
  });
});
