// Every request the interface sends to the host: its name on the wire, what it takes and what it
// answers. `invoke` (host.ts) accepts only these, so a wrong name, argument or answer shape does not
// compile; a host test reads this file and compares the names with the host's own registry.
import type { StoredFile } from "../model/locker";
import type { RuntimeAnswer, RuntimeMessage } from "../model/runtimeClient";
import type { UpdatedBy, UpdateMetadata } from "../model/updates";
import type { VaultRecord } from "../model/vaultDiscovery";

/** A request the host answers. The types are never set: they only tell `invoke` what goes in and comes out. */
export interface HostRequest<Args extends object, Answer> {
  readonly name: string;
  readonly types?: (args: Args) => Answer;
}

function request<Args extends object, Answer>(name: string): HostRequest<Args, Answer> {
  return { name };
}

type NoArguments = Record<string, never>;

/** The window a window request acts on: always `main`, the only window. */
interface OnWindow {
  label: string;
}

interface RuntimeChat {
  model: string;
  stream: false;
  messages: RuntimeMessage[];
}

export const hostRequests = {
  discoverObsidianVaults: request<NoArguments, VaultRecord[]>("discover_obsidian_vaults"),

  windowSetFullscreen: request<OnWindow & { fullscreen: boolean }, null>("window_set_fullscreen"),
  windowMaximize: request<OnWindow, null>("window_maximize"),
  windowUnmaximize: request<OnWindow, null>("window_unmaximize"),
  windowSetSize: request<OnWindow & { width: number; height: number }, null>("window_set_size"),
  windowCenter: request<OnWindow, null>("window_center"),
  windowIsFullscreen: request<OnWindow, boolean>("window_is_fullscreen"),
  windowIsMaximized: request<OnWindow, boolean>("window_is_maximized"),

  updaterCheck: request<{ timeout: number }, UpdateMetadata | null>("updater_check"),
  updaterPolicy: request<NoArguments, { updatedBy: UpdatedBy }>("updater_policy"),
  /** Ends the program once the update is in place, so only a failure ever answers. */
  updaterDownloadAndInstall: request<{ rid: number; channel: string }, never>("updater_download_and_install"),
  /** Ends the program; never answers. */
  processRestart: request<NoArguments, never>("process_restart"),

  openExternal: request<{ uri: string }, null>("open_external"),
  clipboardWriteText: request<{ text: string }, null>("clipboard_write_text"),
  saveDownload: request<{ fileName: string; text: string }, { fileName: string }>("save_download"),
  chooseFolderName: request<NoArguments, { name: string }>("choose_folder_name"),

  lockerChooseFolder: request<NoArguments, { handle: string; name: string }>("locker_choose_folder"),
  lockerImportFiles: request<{ handle: string }, { files: StoredFile[] }>("locker_import_files"),
  lockerDownload: request<{ handle: string; url: string; fileName: string }, { fileName: string; sizeBytes: number }>("locker_download"),

  runtimeListModels: request<NoArguments, RuntimeAnswer>("runtime_list_models"),
  runtimeChat: request<RuntimeChat, RuntimeAnswer>("runtime_chat"),

  /** Read entry by entry, keeping only well-formed ones (`readInstalledApps`). */
  listApplications: request<NoArguments, unknown>("list_applications"),
  launchApplication: request<{ appId: string }, null>("launch_application"),
  chooseTileFolder: request<NoArguments, { folderId: string; name: string }>("choose_tile_folder"),
  openFolder: request<{ folderId: string }, null>("open_folder"),
} as const;

/** What a request takes. */
export type RequestArguments<R> = R extends { readonly types?: (args: infer Args) => unknown } ? Args : never;

/** What a request answers. */
export type RequestAnswer<R> = R extends { readonly types?: (args: never) => infer Answer } ? Answer : never;
