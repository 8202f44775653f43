// The line to the native host. Inside the host the page sees a bridge object; in an ordinary
// browser (the preview) it does not, and the requests that need the host are refused.
import { hostRequests, type HostRequest, type RequestAnswer, type RequestArguments } from "./requests";

interface HostBridge {
  invoke(name: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(channel: string, callback: (payload: unknown) => void): () => void;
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

/** The arguments of `invoke`: none needed for a request that takes none. */
type ArgumentsOf<R> = Record<string, never> extends RequestArguments<R> ? [args?: RequestArguments<R>] : [args: RequestArguments<R>];

/** Sends a native request; rejects with the host's message, or at once in the browser preview. */
export function invoke<R extends HostRequest<never, unknown>>(request: R, ...[args]: ArgumentsOf<R>): Promise<RequestAnswer<R>> {
  const host = bridge();
  if (!host) return Promise.reject(new Error("This Needs The Nestglow App."));
  return host.invoke(request.name, args ?? {}) as Promise<RequestAnswer<R>>;
}

/**
 * Calls `callback` with every event the host sends on `channel` until the returned function is
 * called. In the browser preview no event ever comes.
 */
export function listen<T = unknown>(channel: string, callback: (payload: T) => void): () => void {
  const host = bridge();
  if (!host) return () => {};
  return host.listen(channel, callback as (payload: unknown) => void);
}

/** The hidden frame that handed the last address to the browser; replaced by the next one. */
let handoffFrame: HTMLIFrameElement | null = null;

/**
 * Hands an address (obsidian://…, https://…) to the operating system while the page stays loaded:
 * inside the host through its open_external request; in a browser by navigating a fresh hidden
 * frame to it, which hands a custom scheme to its registered program every time (a browser stops
 * passing on repeated navigations of the page itself to a scheme it has no program for).
 */
export function handToSystem(uri: string): void {
  const host = bridge();
  if (!host) {
    handoffFrame?.remove();
    handoffFrame = document.createElement("iframe");
    handoffFrame.hidden = true;
    handoffFrame.src = uri;
    document.body.append(handoffFrame);
    return;
  }
  invoke(hostRequests.openExternal, { uri }).catch(() => {});
}
