// Display modes and resolution presets of the main window: the catalogue, the section's state
// and its status texts, and which presets a screen can hold.

export type DisplayMode = "windowed" | "maximized" | "fullscreen";

/** The mode buttons, in the order the section shows them. */
export const DISPLAY_MODES: readonly { mode: DisplayMode; label: string }[] = [
  { mode: "windowed", label: "Windowed" },
  { mode: "maximized", label: "Windowed Fullscreen" },
  { mode: "fullscreen", label: "Full Screen" },
];

/** A window size in logical pixels. */
export interface LogicalSize {
  width: number;
  height: number;
}

/** A window size to apply; `auto` has no size of its own (the window takes the monitor's work area). */
export interface ResolutionPreset {
  id: string;
  label: string;
  width?: number;
  height?: number;
}

const AUTO_PRESET_ID = "auto";

const RESOLUTION_PRESETS: readonly ResolutionPreset[] = [
  { id: AUTO_PRESET_ID, label: "Auto Fit Current Display" },
  { id: "1280x720", label: "1280 × 720 · HD", width: 1280, height: 720 },
  { id: "1920x1080", label: "1920 × 1080 · Full HD", width: 1920, height: 1080 },
  { id: "2560x1440", label: "2560 × 1440 · QHD", width: 2560, height: 1440 },
  { id: "3440x1440", label: "3440 × 1440 · Ultrawide", width: 3440, height: 1440 },
  { id: "3840x1600", label: "3840 × 1600 · Ultrawide", width: 3840, height: 1600 },
  { id: "5120x1440", label: "5120 × 1440 · Super Ultrawide", width: 5120, height: 1440 },
  { id: "3840x2160", label: "3840 × 2160 · 4K", width: 3840, height: 2160 },
];

export function findPreset(id: string): ResolutionPreset | undefined {
  return RESOLUTION_PRESETS.find((preset) => preset.id === id);
}

/** The preset's window size; none for Auto Fit. */
export function presetSize({ width, height }: ResolutionPreset): LogicalSize | null {
  return width === undefined || height === undefined ? null : { width, height };
}

/** Auto Fit and every preset that fits inside the screen's available area (logical pixels). */
export function offeredPresets(available: LogicalSize): ResolutionPreset[] {
  return RESOLUTION_PRESETS.filter((preset) => {
    const size = presetSize(preset);
    return size === null || (size.width <= available.width && size.height <= available.height);
  });
}

export const DISPLAY_STATUS = {
  first: "Auto Fit Adapts To Your Current Display.",
  modeActive: {
    fullscreen: "Full Screen Active. Press Esc To Exit.",
    maximized: "Windowed Fullscreen Active. Windows Controls Stay Available.",
    windowed: "Windowed Mode Active.",
  } satisfies Record<DisplayMode, string>,
  modeFailed: "Windows Could Not Change The Display Mode.",
  presetFailed: "Windows Could Not Apply That Resolution Preset.",
  maximizedInPreview:
    "Windowed Fullscreen Is Available In The Installed Nestglow App. The Browser Preview Keeps Its Existing Browser Window.",
  presetInPreview: "Resolution Presets Apply In The Installed Nestglow App. The Browser Preview Uses Its Current Window Size.",
  autoFitApplied: "Auto Fit Uses The Current Monitor’s Available Workspace.",
} as const;

export function presetAppliedStatus(preset: ResolutionPreset): string {
  return `${preset.label} Applied In A Centered Window.`;
}

/** The display section's state; it lives only as long as the interface is loaded. */
export interface DisplayState {
  /** The mode last applied through the section. */
  mode: DisplayMode;
  /** The preset last chosen in the select. */
  presetId: string;
  status: string;
}

export const initialDisplayState: DisplayState = {
  mode: "windowed",
  presetId: AUTO_PRESET_ID,
  status: DISPLAY_STATUS.first,
};
