import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SNAPSHOTS_KEY, type SnapshotRecord } from "../model/snapshots";
import { normaliseWorkspace } from "../model/workspace";
import { downloadJson, openOutside } from "../platform/downloads";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { BACKUP_NOTES, exportSnapshot, GOOGLE_DRIVE_URL, saveSnapshot, snapshotRestored } from "./backups";
import { createAppStore, type AppStore } from "./store";

vi.mock("../platform/downloads", async (importOriginal) => ({
  ...(await importOriginal<typeof import("../platform/downloads")>()),
  downloadJson: vi.fn(),
  openOutside: vi.fn(),
}));

const windowSize = { width: 1440, height: 900 };

function storeWith(snapshots: SnapshotRecord[] = []): AppStore {
  const state: AppState = {
    workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }),
    view: initialViewState(windowSize, "", snapshots),
  };
  return createAppStore(state, { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } });
}

/** A device store that keeps what it is given, or refuses every write with the given error. */
function deviceStore(refusal: unknown = null) {
  const written = new Map<string, string>();
  vi.stubGlobal("window", {
    localStorage: {
      setItem(key: string, text: string) {
        if (refusal !== null) throw refusal;
        written.set(key, text);
      },
    },
  });
  return written;
}

const FULL = new DOMException("Quota exceeded", "QuotaExceededError");
const NOT_PERMITTED = new DOMException("The operation is insecure.", "SecurityError");

afterEach(() => {
  vi.unstubAllGlobals();
  vi.mocked(downloadJson).mockReset();
  vi.mocked(openOutside).mockReset();
});

describe("saving a snapshot", () => {
  it("writes the list, newest first, as compact JSON and says so", () => {
    const written = deviceStore();
    const store = storeWith([{ id: "1", label: "Old", createdAt: "", data: {} }]);
    saveSnapshot(store, 1_765_717_509_123);
    const { backups, curatorNote } = store.getState().view;
    expect(backups.snapshots.map((entry) => entry.id)).toEqual(["1765717509123", "1"]);
    expect(curatorNote).toBe(BACKUP_NOTES.saved);
    expect(written.get(SNAPSHOTS_KEY)).toBe(JSON.stringify(backups.snapshots));
  });

  it.each<[string, unknown, string]>([
    ["full", FULL, "Device Storage Is Full, So The Snapshot Was Not Saved."],
    ["not permitted", NOT_PERMITTED, "This Device Refused To Store The Snapshot, So It Was Not Saved."],
  ])("lists no snapshot that was not stored when the device store is %s, and says so where it was asked for", (_case, refusal, text) => {
    deviceStore(refusal);
    const old: SnapshotRecord = { id: "1", label: "Old", createdAt: "", data: {} };
    const store = storeWith([old]);
    expect(saveSnapshot(store, 2)).toBe(false);
    const { backups, curatorNote } = store.getState().view;
    expect(backups.snapshots).toEqual([old]);
    expect(curatorNote).toBe(text);
    expect(backups.refusal).toEqual({ place: "backups", text });
  });

  it("a stored snapshot clears the refusal shown before", () => {
    deviceStore(FULL);
    const store = storeWith();
    saveSnapshot(store, 2, "studio");
    expect(store.getState().view.backups.refusal?.place).toBe("studio");
    deviceStore();
    expect(saveSnapshot(store, 3)).toBe(true);
    expect(store.getState().view.backups.refusal).toBeNull();
    expect(store.getState().view.backups.snapshots.map((entry) => entry.id)).toEqual(["3"]);
  });
});

describe("restoring a snapshot", () => {
  it("notes the label and changes the workspace, but not the list", () => {
    const store = storeWith();
    const snapshot: SnapshotRecord = { id: "1", label: "Snapshot One", createdAt: "", data: { use24HourTime: true } };
    const before = store.getState();
    const after = snapshotRestored(before, snapshot);
    expect([after.workspace.use24HourTime, after.view.curatorNote, after.view.backups.snapshots]).toEqual([
      true,
      "Restored Snapshot One.",
      before.view.backups.snapshots,
    ]);
    expect(snapshotRestored(before, { id: "2", label: "Empty" })).toBe(before);
  });
});

describe("exporting a snapshot", () => {
  const snapshot: SnapshotRecord = { id: "1", label: "Snapshot 12/14/2025, 1:05:09 PM", createdAt: "", data: {} };
  beforeEach(() => {
    vi.mocked(downloadJson).mockImplementation(async (_value, fileName) => fileName.replace(".json", " (1).json"));
  });

  it.each([
    [false, `${BACKUP_NOTES.json} Saved As snapshot-12-14-2025-1-05-09-pm (1).json.`, 0],
    [true, `${BACKUP_NOTES.drive} Saved As snapshot-12-14-2025-1-05-09-pm (1).json.`, 1],
  ])("to Drive %s downloads under the slug and notes the saved name", async (toDrive, note, driveOpens) => {
    const store = storeWith();
    await exportSnapshot(store, snapshot, toDrive);
    expect(vi.mocked(downloadJson)).toHaveBeenCalledWith(snapshot, "snapshot-12-14-2025-1-05-09-pm.json");
    expect(store.getState().view.curatorNote).toBe(note);
    expect(vi.mocked(openOutside).mock.calls).toEqual(Array.from({ length: driveOpens }, () => [GOOGLE_DRIVE_URL]));
  });

  it.each([
    [new Error("Downloads Folder Is Not Writable."), "Downloads Folder Is Not Writable."],
    ["no message", BACKUP_NOTES.downloadFailed],
  ])("a refused download notes %j and opens nothing", async (failure, note) => {
    vi.mocked(downloadJson).mockRejectedValue(failure);
    const store = storeWith();
    await exportSnapshot(store, snapshot, true);
    expect(store.getState().view.curatorNote).toBe(note);
    expect(vi.mocked(openOutside)).not.toHaveBeenCalled();
  });
});
