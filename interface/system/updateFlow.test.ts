import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "../state/appState";
import { createAppStore, type AppStore } from "../state/store";
import { checkForUpdate, installUpdate, loadUpdatePolicy, type UpdaterClient } from "./updateFlow";
import { UPDATE_TEXTS, type UpdateMetadata, type UpdateState } from "../model/updates";

const windowSize = { width: 1440, height: 900 };
const update: UpdateMetadata = { rid: 7, currentVersion: "0.1.5", version: "0.2.0", date: null, body: null, rawJson: {} };

function newStore(): AppStore {
  const state = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
  return createAppStore(state, { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } });
}

/** A client whose answers the test gives; it records what the section sent. */
function fakeClient(overrides: Partial<UpdaterClient> = {}) {
  const sent: string[] = [];
  const client: UpdaterClient = {
    hasHost: () => true,
    updatePolicy: async () => "program",
    checkUpdate: async () => {
      sent.push("check");
      return update;
    },
    downloadAndInstall: async (rid) => {
      sent.push(`install ${rid}`);
    },
    relaunch: async () => {
      sent.push("relaunch");
    },
    ...overrides,
  };
  return { client, sent };
}

const updates = (store: AppStore): UpdateState => store.getState().view.updates;

describe("checking for an update", () => {
  it("is busy until the answer, then offers the version found", async () => {
    const store = newStore();
    const { client } = fakeClient();
    const checking = checkForUpdate(store, client);
    expect(updates(store)).toMatchObject({ busy: true, status: UPDATE_TEXTS.checking });
    await checking;
    expect(updates(store)).toEqual({
      busy: false,
      pending: update,
      offeredVersion: "0.2.0",
      status: "Nestglow 0.2.0 Is Ready To Install.",
      updatedBy: "program",
    });
  });

  it.each<[string, Partial<UpdaterClient>, string]>([
    ["without the host", { hasHost: () => false }, UPDATE_TEXTS.outsideHost],
    ["with no update", { checkUpdate: async () => null }, UPDATE_TEXTS.upToDate],
    [
      "when the feed is missing",
      { checkUpdate: () => Promise.reject(new Error("The Update Feed Answered With Status 404.")) },
      UPDATE_TEXTS.notPublished,
    ],
    ["when the host refuses with a plain value", { checkUpdate: () => Promise.reject("not found") }, UPDATE_TEXTS.unreachable],
  ])("%s removes an install button shown before", async (_case, overrides, status) => {
    const store = newStore();
    await checkForUpdate(store, fakeClient().client);
    await checkForUpdate(store, fakeClient(overrides).client);
    expect(updates(store)).toEqual({ busy: false, pending: null, offeredVersion: null, status, updatedBy: "program" });
  });
});

describe("installing the update", () => {
  it("installs the pending update by its handle, showing progress, then relaunches", async () => {
    const store = newStore();
    const statuses: string[] = [];
    const { client, sent } = fakeClient({
      downloadAndInstall: async (rid, onProgress) => {
        sent.push(`install ${rid}`);
        onProgress({ downloaded: 42, total: 100 });
        statuses.push(updates(store).status);
      },
    });
    await checkForUpdate(store, client);
    await installUpdate(store, client);
    expect(sent).toEqual(["check", "install 7", "relaunch"]);
    expect(statuses).toEqual(["Downloading… 42 %"]);
  });

  it("fails without a pending update, sending nothing", async () => {
    const store = newStore();
    const { client, sent } = fakeClient();
    await installUpdate(store, client);
    expect(sent).toEqual([]);
    expect(updates(store)).toMatchObject({ busy: false, status: UPDATE_TEXTS.installFailed });
  });

  it("keeps the update offered when the install fails, and does not relaunch", async () => {
    const store = newStore();
    const { client, sent } = fakeClient({
      downloadAndInstall: () => Promise.reject(new Error("The Update Could Not Be Installed. Try Checking Again.")),
    });
    await checkForUpdate(store, client);
    await installUpdate(store, client);
    expect(sent).toEqual(["check"]);
    expect(updates(store)).toEqual({
      busy: false,
      pending: update,
      offeredVersion: "0.2.0",
      status: UPDATE_TEXTS.installFailed,
      updatedBy: "program",
    });
  });
});

describe("who installs updates", () => {
  it("is asked of the host once; a copy the package manager updates is offered no install", async () => {
    const store = newStore();
    const { client, sent } = fakeClient({
      updatePolicy: async () => {
        sent.push("policy");
        return "package-manager";
      },
    });
    await loadUpdatePolicy(store, client);
    await loadUpdatePolicy(store, client);
    await checkForUpdate(store, client);
    expect(sent).toEqual(["policy", "check"]);
    expect(updates(store)).toEqual({
      busy: false,
      pending: null,
      offeredVersion: null,
      status: "Nestglow 0.2.0 Is Available Through The System’s Package Manager.",
      updatedBy: "package-manager",
    });
    await installUpdate(store, client);
    expect(sent).toEqual(["policy", "check"]);
  });

  it("is asked before a check that comes first, so a packaged copy never offers an install", async () => {
    const store = newStore();
    await checkForUpdate(store, fakeClient({ updatePolicy: async () => "package-manager" }).client);
    expect(updates(store)).toMatchObject({ offeredVersion: null, pending: null, updatedBy: "package-manager" });
  });

  it.each<[string, Partial<UpdaterClient>, UpdateState["updatedBy"]]>([
    ["outside the host stays unknown", { hasHost: () => false }, null],
    ["a host that cannot say installs them itself", { updatePolicy: () => Promise.reject(new Error("Unknown Request.")) }, "program"],
  ])("%s", async (_case, overrides, updatedBy) => {
    const store = newStore();
    await loadUpdatePolicy(store, fakeClient(overrides).client);
    expect(updates(store).updatedBy).toBe(updatedBy);
  });
});
