// Display modes and resolution presets: the window operations in order, each awaited before the
// next is sent, and the status line for every outcome. Inside the host they drive the main window;
// in the browser preview full screen falls back to the browser's own and the rest only explains.
// Two presses in quick succession run two independent sequences; the last to finish reports last.
import { DISPLAY_STATUS, findPreset, presetAppliedStatus, presetSize, type DisplayMode, type DisplayState } from "../model/display";
import { hasHostBridge } from "./host";
import { browserFullscreen, type BrowserFullscreen, type WindowOperations } from "./windowOperations";

export interface DisplayContext {
  /** Loads the host's window operations; null in the browser preview. */
  hostWindow: (() => Promise<WindowOperations>) | null;
  browser: BrowserFullscreen;
  /** Takes a change of the section's state. */
  report(change: Partial<DisplayState>): void;
}

/** The host's window operations; their client is loaded the first time it is needed. */
function loadHostWindow(): Promise<WindowOperations> {
  return import("./hostWindow").then(({ hostWindow }) => hostWindow);
}

/** The context of this page: the host's window when the host bridge is there, else the browser's. */
export function pageDisplayContext(report: DisplayContext["report"]): DisplayContext {
  return { hostWindow: hasHostBridge() ? loadHostWindow : null, browser: browserFullscreen, report };
}

function modeApplied(mode: DisplayMode): Partial<DisplayState> {
  return { mode, status: DISPLAY_STATUS.modeActive[mode] };
}

export async function setDisplayMode(mode: DisplayMode, { hostWindow, browser, report }: DisplayContext): Promise<void> {
  try {
    if (hostWindow) {
      const window = await hostWindow();
      if (mode === "fullscreen") {
        await window.setFullscreen(true);
      } else {
        await window.setFullscreen(false);
        await (mode === "maximized" ? window.maximize() : window.unmaximize());
      }
    } else if (mode === "maximized") {
      report({ status: DISPLAY_STATUS.maximizedInPreview });
      return;
    } else if (mode === "fullscreen") {
      await browser.enter();
    } else if (browser.isActive()) {
      await browser.leave();
    }
  } catch {
    report({ status: DISPLAY_STATUS.modeFailed });
    return;
  }
  report(modeApplied(mode));
}

/** Does nothing for an id that names no preset. The select keeps the new choice whatever follows. */
export async function applyResolutionPreset(id: string, { hostWindow, report }: DisplayContext): Promise<void> {
  const preset = findPreset(id);
  if (!preset) return;
  report({ presetId: preset.id });
  if (!hostWindow) {
    report({ status: DISPLAY_STATUS.presetInPreview });
    return;
  }
  try {
    const window = await hostWindow();
    await window.setFullscreen(false);
    const size = presetSize(preset);
    if (size === null) {
      await window.maximize();
      report({ mode: "maximized", status: DISPLAY_STATUS.autoFitApplied });
      return;
    }
    await window.unmaximize();
    await window.setSize(size);
    await window.center();
    report({ mode: "windowed", status: presetAppliedStatus(preset) });
  } catch {
    report({ status: DISPLAY_STATUS.presetFailed });
  }
}

/**
 * Escape inside the host: a window in full screen leaves it, and the section shows the mode the
 * window is left in (maximized when it was maximized before going full screen). In the browser
 * preview the browser leaves its own full screen on Escape, so nothing happens here.
 */
export async function leaveFullScreenOnEscape({ hostWindow, report }: DisplayContext): Promise<void> {
  if (!hostWindow) return;
  try {
    const window = await hostWindow();
    if (!(await window.isFullscreen())) return;
    await window.setFullscreen(false);
    report(modeApplied((await window.isMaximized()) ? "maximized" : "windowed"));
  } catch {
    report({ status: DISPLAY_STATUS.modeFailed });
  }
}
