// Writing plain text to the system clipboard: inside the host through its clipboard request, so
// no browser permission is asked; in a browser through its asynchronous clipboard.

import { hasHostBridge, invoke } from "./host";
import { hostRequests } from "./requests";

/** Resolves once the text is on the clipboard; rejects when the clipboard refused it. */
export async function writeClipboardText(text: string): Promise<void> {
  if (hasHostBridge()) {
    await invoke(hostRequests.clipboardWriteText, { text });
    return;
  }
  if (!navigator.clipboard) throw new Error("No Clipboard Here.");
  await navigator.clipboard.writeText(text);
}
