// The host's updater and relaunch requests. Loaded on first use, when the update section first opens.
import type { UpdatedBy, UpdateMetadata } from "../model/updates";
import { invoke, listen } from "./host";
import { hostRequests } from "./requests";

/** How long the host may take to answer a check. */
const CHECK_TIMEOUT_MS = 15000;

export interface DownloadProgress {
  downloaded: number;
  total: number;
}

let channels = 0;

/** Asks the release channel; the update's metadata, or null when there is none. */
export async function checkUpdate(): Promise<UpdateMetadata | null> {
  return (await invoke(hostRequests.updaterCheck, { timeout: CHECK_TIMEOUT_MS })) ?? null;
}

/** Who installs this copy's updates: the program, or the system's package manager. */
export async function updatePolicy(): Promise<UpdatedBy> {
  const { updatedBy } = await invoke(hostRequests.updaterPolicy);
  return updatedBy === "package-manager" ? "package-manager" : "program";
}

/**
 * Downloads, verifies and installs the update held by the host under `rid`, reporting the download's
 * progress. Where installing ends the program this never resolves.
 */
export async function downloadAndInstall(rid: number, onProgress: (progress: DownloadProgress) => void): Promise<void> {
  channels += 1;
  const channel = `updater-progress-${channels}`;
  const stop = listen<DownloadProgress>(channel, onProgress);
  try {
    await invoke(hostRequests.updaterDownloadAndInstall, { rid, channel });
  } finally {
    stop();
  }
}

/** Starts the program afresh with the same arguments and ends this one. */
export async function relaunch(): Promise<void> {
  await invoke(hostRequests.processRestart);
}
