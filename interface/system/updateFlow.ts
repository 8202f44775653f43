// The two presses of the update section: checking the signed release channel and installing what it
// offers. Each writes the section's state as it goes; the updater client is loaded on first use.
import { withView } from "../state/change";
import type { AppState } from "../state/types";
import type { AppStore } from "../state/store";
import { hasHostBridge } from "../platform/host";
import type { DownloadProgress } from "../platform/updater";
import {
  checkFinished,
  checkStarted,
  installFailed,
  installProgressed,
  installStarted,
  policyKnown,
  UPDATE_TEXTS,
  type CheckResult,
  type UpdatedBy,
  type UpdateMetadata,
  type UpdateState,
} from "../model/updates";

export interface UpdaterClient {
  hasHost(): boolean;
  updatePolicy(): Promise<UpdatedBy>;
  checkUpdate(): Promise<UpdateMetadata | null>;
  downloadAndInstall(rid: number, onProgress: (progress: DownloadProgress) => void): Promise<void>;
  relaunch(): Promise<void>;
}

async function hostClient(): Promise<UpdaterClient> {
  return { hasHost: hasHostBridge, ...(await import("../platform/updater")) };
}

function changeUpdates(store: AppStore, change: (updates: UpdateState) => UpdateState): void {
  store.update((state: AppState) => withView(state, { updates: change(state.view.updates) }));
}

/**
 * Asks the host, once, who installs this copy's updates; the browser preview has no host to ask. A host
 * that cannot say is taken to install them itself, as every copy did before packages.
 */
export async function loadUpdatePolicy(store: AppStore, client?: UpdaterClient): Promise<void> {
  if (store.getState().view.updates.updatedBy !== null) return;
  let updatedBy: UpdatedBy;
  try {
    const updater = client ?? (await hostClient());
    if (!updater.hasHost()) return;
    updatedBy = await updater.updatePolicy();
  } catch {
    updatedBy = "program";
  }
  changeUpdates(store, (updates) => policyKnown(updates, updatedBy));
}

/** "Check For Updates": asks the release channel and offers what it finds. */
export async function checkForUpdate(store: AppStore, client?: UpdaterClient): Promise<void> {
  changeUpdates(store, checkStarted);
  let result: CheckResult;
  try {
    const updater = client ?? (await hostClient());
    await loadUpdatePolicy(store, updater);
    result = updater.hasHost() ? { update: await updater.checkUpdate() } : { outsideHost: true };
  } catch (failed) {
    result = { failed };
  }
  changeUpdates(store, (updates) => checkFinished(updates, result));
}

/** "Install {version} & Restart": downloads, verifies and installs the pending update, then restarts. */
export async function installUpdate(store: AppStore, client?: UpdaterClient): Promise<void> {
  changeUpdates(store, installStarted);
  try {
    const { pending } = store.getState().view.updates;
    if (!pending) throw new Error(UPDATE_TEXTS.noPendingUpdate);
    const updater = client ?? (await hostClient());
    await updater.downloadAndInstall(pending.rid, ({ downloaded, total }) =>
      changeUpdates(store, (updates) => installProgressed(updates, downloaded, total)),
    );
    await updater.relaunch();
  } catch {
    changeUpdates(store, installFailed);
  }
}
