// The host's window requests for the main window.
import type { LogicalSize } from "../model/display";
import { invoke } from "./host";
import { hostRequests } from "./requests";
import type { WindowOperations } from "./windowOperations";

const label = "main";

/** Settles once the host has carried the operation out; the answer itself carries nothing. */
async function done(operation: Promise<null>): Promise<void> {
  await operation;
}

async function state(query: Promise<boolean>): Promise<boolean> {
  const answer: unknown = await query;
  if (typeof answer !== "boolean") throw new Error("Unexpected Window State.");
  return answer;
}

export const hostWindow: WindowOperations = {
  setFullscreen: (fullscreen: boolean) => done(invoke(hostRequests.windowSetFullscreen, { label, fullscreen })),
  maximize: () => done(invoke(hostRequests.windowMaximize, { label })),
  unmaximize: () => done(invoke(hostRequests.windowUnmaximize, { label })),
  setSize: ({ width, height }: LogicalSize) => done(invoke(hostRequests.windowSetSize, { label, width, height })),
  center: () => done(invoke(hostRequests.windowCenter, { label })),
  isFullscreen: () => state(invoke(hostRequests.windowIsFullscreen, { label })),
  isMaximized: () => state(invoke(hostRequests.windowIsMaximized, { label })),
};
