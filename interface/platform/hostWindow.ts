// The host's window requests for the main window.
import type { LogicalSize } from "../model/display";
import { invoke } from "./host";
import type { WindowOperations } from "./windowOperations";

const label = "main";

async function operate(name: string, args: Record<string, unknown> = {}): Promise<void> {
  await invoke(name, { label, ...args });
}

async function query(name: string): Promise<boolean> {
  const answer = await invoke(name, { label });
  if (typeof answer !== "boolean") throw new Error("Unexpected Window State.");
  return answer;
}

export const hostWindow: WindowOperations = {
  setFullscreen: (fullscreen: boolean) => operate("window_set_fullscreen", { fullscreen }),
  maximize: () => operate("window_maximize"),
  unmaximize: () => operate("window_unmaximize"),
  setSize: ({ width, height }: LogicalSize) => operate("window_set_size", { width, height }),
  center: () => operate("window_center"),
  isFullscreen: () => query("window_is_fullscreen"),
  isMaximized: () => query("window_is_maximized"),
};
