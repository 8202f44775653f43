// The window operations the display section uses: the host's, inside the host, and the browser's
// own full screen in the preview.
import type { LogicalSize } from "../model/display";

/** The host's operations on the main window; each settles once the host has answered. */
export interface WindowOperations {
  setFullscreen(fullscreen: boolean): Promise<void>;
  maximize(): Promise<void>;
  unmaximize(): Promise<void>;
  setSize(size: LogicalSize): Promise<void>;
  center(): Promise<void>;
  isFullscreen(): Promise<boolean>;
  isMaximized(): Promise<boolean>;
}

/** The browser's full screen, for the preview. */
export interface BrowserFullscreen {
  /** True while the browser shows an element full screen. */
  isActive(): boolean;
  /** Shows the whole page full screen. */
  enter(): Promise<void>;
  leave(): Promise<void>;
}

export const browserFullscreen: BrowserFullscreen = {
  isActive: () => document.fullscreenElement !== null,
  enter: () => document.documentElement.requestFullscreen(),
  leave: () => document.exitFullscreen(),
};
