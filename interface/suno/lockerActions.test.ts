// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { assetLine, LOCKER_STATUS } from "../model/locker";
import type { LockerAsset } from "../model/records";
import { setLockerFields } from "../state/locker";
import type { AppStore } from "../state/store";
import { chooseLockerFolder, downloadLockerAsset, importExportedFiles } from "./lockerActions";
import { linkedAsset, lockerStore } from "../test-support/lockerTestStore";

const linked = linkedAsset;

type Handler = (args: Record<string, unknown>, emit: (payload: unknown) => void) => Promise<unknown>;

/** A stand-in for the host bridge answering the named requests; it records what the page asked. */
function fakeHost(handlers: Record<string, Handler>) {
  const asked: [string, Record<string, unknown>][] = [];
  const listeners = new Map<string, (payload: unknown) => void>();
  window.__NESTGLOW__ = {
    invoke: (name, args = {}) => {
      asked.push([name, args]);
      const handler = handlers[name];
      if (!handler) return Promise.reject(new Error("Unknown Request."));
      return handler(args, (payload) => listeners.get("locker-download-progress")?.(payload));
    },
    listen: (channel, callback) => {
      listeners.set(channel, callback);
      return () => listeners.delete(channel);
    },
  };
  return asked;
}

afterEach(() => {
  delete window.__NESTGLOW__;
});

function storeWith(assets: LockerAsset[]): AppStore {
  const store = lockerStore(assets);
  store.update((state) => setLockerFields(state, { rightsConfirmed: true }));
  return store;
}

const assetsOf = (store: AppStore) => store.getState().workspace.sunoWorkflow.locker.assets;

describe("locker actions inside the host", () => {
  it("chooses the folder, downloads a link with progress on the status line and shows it stored", async () => {
    const seen: string[] = [];
    const asked = fakeHost({
      locker_choose_folder: async () => ({ handle: "locker-abc", name: "Song Locker" }),
      locker_download: async (_args, emit) => {
        emit({ receivedBytes: 524288 });
        seen.push(store.getState().view.suno.status);
        expect(store.getState().view.suno.busy).toBe(true);
        return { fileName: "1750000000000-demo.mp3", sizeBytes: 1572864 };
      },
    });
    const store = storeWith([linked]);
    await chooseLockerFolder(store);
    expect(store.getState().workspace.sunoWorkflow.locker.folderName).toBe("Song Locker");

    await downloadLockerAsset(store, linked.id);
    expect(asked.at(-1)).toEqual(["locker_download", { handle: "locker-abc", url: linked.sourceUrl, fileName: "demo.mp3" }]);
    expect(seen).toEqual(["Downloading Demo Take… 512 KB"]);
    expect(assetLine(assetsOf(store)[0])).toBe("Audio · Stored · 1.5 MB");
    expect(assetsOf(store)[0].fileName).toBe("1750000000000-demo.mp3");
    expect(store.getState().view.suno).toMatchObject({ status: "Saved Demo Take To Song Locker.", busy: false });
  });

  it("a refused download leaves the asset a link and says so in the long message", async () => {
    fakeHost({
      locker_choose_folder: async () => ({ handle: "locker-abc", name: "Song Locker" }),
      locker_download: async () => Promise.reject(new Error("The Link Could Not Be Downloaded.")),
    });
    const store = storeWith([linked]);
    await chooseLockerFolder(store);
    await downloadLockerAsset(store, linked.id);
    expect(assetsOf(store)).toEqual([linked]);
    expect(store.getState().view.suno).toMatchObject({ status: LOCKER_STATUS.downloadFailed, busy: false });
  });

  it("imports through the host's dialog, and a cancelled choice changes nothing", async () => {
    let files = [
      { name: "Final Mix.wav", fileName: "1-Final Mix.wav", sizeBytes: 2048 },
      { name: "cover.png", fileName: "1-cover.png", sizeBytes: 10 },
    ];
    fakeHost({
      locker_choose_folder: async () => ({ handle: "locker-abc", name: "Song Locker" }),
      locker_import_files: async () => ({ files }),
    });
    const store = storeWith([linked]);
    await chooseLockerFolder(store);
    importExportedFiles(store, () => {
      throw new Error("the browser's chooser is not used inside the host");
    });
    await expect.poll(() => assetsOf(store).length).toBe(3);
    expect(assetsOf(store).map((asset) => [asset.label, asset.kind, asset.stored])).toEqual([
      ["Final Mix", "song", true],
      ["cover", "image", true],
      ["Demo Take", "song", false],
    ]);
    expect(store.getState().view.suno).toMatchObject({ status: "2 Files Were Copied Into Song Locker.", busy: false });

    files = [];
    importExportedFiles(store, () => {});
    await expect.poll(() => store.getState().view.suno.busy).toBe(false);
    expect(assetsOf(store)).toHaveLength(3);
  });

  it("a cancelled folder choice says so, and a browser without a picker says there is none", async () => {
    fakeHost({ locker_choose_folder: async () => Promise.reject(new Error("Folder Choice Was Cancelled.")) });
    const store = storeWith([]);
    await chooseLockerFolder(store);
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.folderCancelled);
    delete window.__NESTGLOW__;
    await chooseLockerFolder(store);
    expect(store.getState().view.suno.status).toBe(LOCKER_STATUS.noPicker);
  });
});
