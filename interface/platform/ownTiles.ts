// What the user's own tiles ask of the host: the installed applications, starting one, choosing
// a folder and opening it. The page never holds a folder's path, only the id the host gave it.
// In a browser none of this exists and every request is refused with the host's own message.

import { invoke } from "./host";
import { hostRequests } from "./requests";

/** One installed application as the desktop's menu shows it. */
export interface InstalledApp {
  /** The desktop entry id, such as "org.gnome.Calculator.desktop". */
  id: string;
  name: string;
  genericName: string;
  /** A small PNG of the application's icon as a data: address, or null when it has none. */
  icon: string | null;
}

const ICON_PREFIX = "data:image/png;base64,";

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** The host's list, keeping entries with an id and a name; an icon is kept only as a PNG data address. */
export function readInstalledApps(value: unknown): InstalledApp[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry): InstalledApp[] => {
    if (typeof entry !== "object" || entry === null) return [];
    const { id, name, genericName, icon } = entry as Record<string, unknown>;
    if (text(id) === "" || text(name) === "") return [];
    const png = typeof icon === "string" && icon.startsWith(ICON_PREFIX) ? icon : null;
    return [{ id: id as string, name: name as string, genericName: text(genericName), icon: png }];
  });
}

export async function listApplications(): Promise<InstalledApp[]> {
  return readInstalledApps(await invoke(hostRequests.listApplications));
}

export async function launchApplication(appId: string): Promise<void> {
  await invoke(hostRequests.launchApplication, { appId });
}

/** Shows the folder dialog; resolves with the id the host keeps the folder under and its name. */
export async function chooseTileFolder(): Promise<{ folderId: string; name: string }> {
  const answer = (await invoke(hostRequests.chooseTileFolder)) ?? {};
  if (typeof answer.folderId !== "string" || typeof answer.name !== "string") throw new Error("The Folder Could Not Be Added.");
  return { folderId: answer.folderId, name: answer.name };
}

export async function openFolder(folderId: string): Promise<void> {
  await invoke(hostRequests.openFolder, { folderId });
}
