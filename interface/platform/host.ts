// The line to the native host. Inside the host the page sees a bridge object; in an ordinary
// browser (the preview) it does not, and the requests that need the host are refused.

interface HostBridge {
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    __NESTGLOW__?: HostBridge;
  }
}

function bridge(): HostBridge | undefined {
  return typeof window === "undefined" ? undefined : window.__NESTGLOW__;
}

export function hasHostBridge(): boolean {
  return bridge() !== undefined;
}

/** Sends a native request; rejects with the host's message, or at once in the browser preview. */
export function invoke<T = unknown>(name: string, args: Record<string, unknown> = {}): Promise<T> {
  const host = bridge();
  if (!host) return Promise.reject(new Error("This Needs The Nestglow App."));
  return host.invoke(name, args) as Promise<T>;
}

/**
 * Hands a custom-scheme address (obsidian://…) to the operating system. The page stays
 * loaded: the host passes such navigations on to the system, and a browser hands them to
 * the scheme's registered program.
 */
export function handToSystem(uri: string): void {
  window.location.href = uri;
}
