// The update section's state and texts: what a check or an install shows at each step. Nothing here
// is saved; the section starts afresh at every start of the program.

/** What the host answers to a check that found an update; the section uses `rid` and `version`. */
export interface UpdateMetadata {
  rid: number;
  currentVersion: string;
  version: string;
  date: string | null;
  body: string | null;
  rawJson: unknown;
}

/** Who puts a newer version in place: the program itself, or the system's package manager (a copy installed from the Debian package). */
export type UpdatedBy = "program" | "package-manager";

export interface UpdateState {
  /** The update found by the last check, to be installed. */
  pending: UpdateMetadata | null;
  /** The version shown on the install button. */
  offeredVersion: string | null;
  /** A check or install is under way. */
  busy: boolean;
  /** The section's one status text. */
  status: string;
  /** Who installs updates; null until the host has said. */
  updatedBy: UpdatedBy | null;
}

export const UPDATE_TEXTS = {
  first: "Check For Signed Nestglow Releases.",
  checking: "Checking The Signed Update Channel…",
  outsideHost: "Run The Installed Nestglow App To Check Signed Updates.",
  upToDate: "Nestglow Is Up To Date.",
  notPublished: "The signed update feed is not published yet.",
  unreachable: "Nestglow could not reach its signed update channel. Try again later.",
  installing: "Downloading And Installing The Verified Update…",
  installFailed: "The Update Could Not Be Installed. Try Checking Again.",
  unknownError: "Unknown update error.",
  noPendingUpdate: "No verified Nestglow update is waiting to install.",
  packageManaged: "This Copy Is Updated By The System’s Package Manager.",
} as const;

export const initialUpdateState: UpdateState = {
  pending: null,
  offeredVersion: null,
  busy: false,
  status: UPDATE_TEXTS.first,
  updatedBy: null,
};

function readyText(version: string): string {
  return `Nestglow ${version} Is Ready To Install.`;
}

/** What a copy updated by the package manager says of a newer release: where to get it, not a button. */
function availableText(version: string): string {
  return `Nestglow ${version} Is Available Through The System’s Package Manager.`;
}

/** The host has said who installs updates. */
export function policyKnown(state: UpdateState, updatedBy: UpdatedBy): UpdateState {
  return { ...state, updatedBy };
}

export function installButtonText(version: string): string {
  return `Install ${version} & Restart`;
}

/** The status line while the download runs, from the bytes received of the announced size. */
export function downloadText(downloaded: number, total: number): string {
  const percent = Math.min(100, Math.max(0, Math.floor((downloaded * 100) / total)));
  return `Downloading… ${percent} %`;
}

/** The message of a failure: an error's own message, else "Unknown update error.". */
function failureMessage(error: unknown): string {
  return error instanceof Error ? error.message : UPDATE_TEXTS.unknownError;
}

/** What the status line says when the check request fails. */
export function checkFailureText(error: unknown): string {
  return /404|not found/i.test(failureMessage(error)) ? UPDATE_TEXTS.notPublished : UPDATE_TEXTS.unreachable;
}

/** A check starts: busy, the offered version gone. */
export function checkStarted(state: UpdateState): UpdateState {
  return { ...state, busy: true, offeredVersion: null, status: UPDATE_TEXTS.checking };
}

/** A check ended with an update (its metadata), no update (null), or a failure (`failed`). */
export type CheckResult = { update: UpdateMetadata | null } | { failed: unknown } | { outsideHost: true };

export function checkFinished(state: UpdateState, result: CheckResult): UpdateState {
  const done = { ...state, busy: false, pending: null, offeredVersion: null };
  if ("outsideHost" in result) return { ...done, status: UPDATE_TEXTS.outsideHost };
  if ("failed" in result) return { ...done, status: checkFailureText(result.failed) };
  const { update } = result;
  if (!update) return { ...done, status: UPDATE_TEXTS.upToDate };
  if (state.updatedBy === "package-manager") return { ...done, status: availableText(update.version) };
  return { ...done, pending: update, offeredVersion: update.version, status: readyText(update.version) };
}

export function installStarted(state: UpdateState): UpdateState {
  return { ...state, busy: true, status: UPDATE_TEXTS.installing };
}

/** Progress of the running download; ignored once the install is no longer under way. */
export function installProgressed(state: UpdateState, downloaded: number, total: number): UpdateState {
  if (!state.busy || !(total > 0)) return state;
  return { ...state, status: downloadText(downloaded, total) };
}

/** The install could not complete: the update stays offered, so it can be tried again. */
export function installFailed(state: UpdateState): UpdateState {
  return { ...state, busy: false, status: UPDATE_TEXTS.installFailed };
}
