// Downloads of generated files. Inside the host the file is written into the user's download
// folder under a name no other file there has; in a browser it is handed to the browser's own
// download handling.

import { hasHostBridge, invoke } from "./host";
import { hostRequests } from "./requests";

/** The JSON text a downloaded value is written as: indented by two spaces. */
export function jsonFileText(value: unknown): string {
  return JSON.stringify(value, null, 2);
}

/**
 * Downloads `value` as a JSON file named `fileName` and resolves with the name the file was
 * saved under (inside the host a taken name gets a number: "name (1).json"). Rejects with the
 * host's message when the file cannot be written.
 */
export async function downloadJson(value: unknown, fileName: string): Promise<string> {
  const text = jsonFileText(value);
  if (hasHostBridge()) {
    const saved = await invoke(hostRequests.saveDownload, { fileName, text });
    return saved.fileName;
  }
  const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
  const link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  link.rel = "noopener";
  link.click();
  URL.revokeObjectURL(url);
  return fileName;
}

/** Opens an outside address in a separate browser window that gets no handle back to the interface. */
export function openOutside(url: string): void {
  if (hasHostBridge()) {
    invoke(hostRequests.openExternal, { uri: url }).catch(() => {});
    return;
  }
  window.open(url, "_blank", "noopener,noreferrer");
}

/** A download's message followed by the name the file was saved under. */
export function downloadNote(note: string, savedName: string): string {
  return `${note} Saved As ${savedName}.`;
}
