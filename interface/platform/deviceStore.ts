// The device store: the web view's persistent key–value store of text values.

/** The text under the key, or null when it is missing or the store cannot be read. */
export function readDeviceStore(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** Replaces the text under the key; throws when the store refuses (full or not permitted). */
export function writeDeviceStore(key: string, text: string): void {
  window.localStorage.setItem(key, text);
}
