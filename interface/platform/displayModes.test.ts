import { describe, expect, it } from "vitest";
import { initialDisplayState, type DisplayMode, type DisplayState } from "../model/display";
import { applyResolutionPreset, leaveFullScreenOnEscape, setDisplayMode, type DisplayContext } from "./displayModes";
import type { BrowserFullscreen, WindowOperations } from "./windowOperations";

type Call = string;

/** A window that records each operation once the previous one has settled, and fails the named one. */
function fakeWindow({ failOn = "", fullscreen = false, maximized = false } = {}) {
  const calls: Call[] = [];
  let pending = 0;
  const operation =
    (call: Call, effect: () => void = () => {}) =>
    async () => {
      if (pending > 0) throw new Error(`${call} sent before the previous operation answered`);
      pending += 1;
      await Promise.resolve();
      pending -= 1;
      calls.push(call);
      if (call === failOn) throw new Error("Refused.");
      effect();
    };
  const window: WindowOperations = {
    setFullscreen: (on) => operation(`fullscreen ${on}`, () => (fullscreen = on))(),
    maximize: operation("maximize", () => (maximized = true)),
    unmaximize: operation("unmaximize", () => (maximized = false)),
    setSize: ({ width, height }) => operation(`size ${width}x${height}`)(),
    center: operation("center"),
    isFullscreen: async () => (calls.push("is fullscreen?"), fullscreen),
    isMaximized: async () => (calls.push("is maximized?"), maximized),
  };
  return { window, calls };
}

function fakeBrowser({ active = false, refuse = false } = {}) {
  const calls: Call[] = [];
  const browser: BrowserFullscreen = {
    isActive: () => active,
    enter: async () => {
      calls.push("enter");
      if (refuse) throw new Error("Refused.");
      active = true;
    },
    leave: async () => {
      calls.push("leave");
      active = false;
    },
  };
  return { browser, calls };
}

/** A context whose reports are applied to a section state starting from `start`. */
function context(window: WindowOperations | null, browser = fakeBrowser().browser, start: Partial<DisplayState> = {}) {
  let state: DisplayState = { ...initialDisplayState, ...start };
  const ctx: DisplayContext = {
    hostWindow: window && (async () => window),
    browser,
    report: (change) => (state = { ...state, ...change }),
  };
  return { ctx, state: () => state };
}

describe("setDisplayMode inside the host", () => {
  const cases: Array<[DisplayMode, Call[], string]> = [
    ["fullscreen", ["fullscreen true"], "Full Screen Active. Press Esc To Exit."],
    ["maximized", ["fullscreen false", "maximize"], "Windowed Fullscreen Active. Windows Controls Stay Available."],
    ["windowed", ["fullscreen false", "unmaximize"], "Windowed Mode Active."],
  ];

  it.each(cases)("%s sends %j in order and reports the mode", async (mode, sent, status) => {
    const { window, calls } = fakeWindow();
    const { ctx, state } = context(window);
    await setDisplayMode(mode, ctx);
    expect(calls).toEqual(sent);
    expect(state()).toEqual({ mode, presetId: "auto", status });
  });

  it.each([
    ["fullscreen" as const, "fullscreen true", ["fullscreen true"]],
    ["maximized" as const, "maximize", ["fullscreen false", "maximize"]],
    ["windowed" as const, "fullscreen false", ["fullscreen false"]],
  ])("a refused step while choosing %s keeps the mode and reports the failure", async (mode, failOn, sent) => {
    const { window, calls } = fakeWindow({ failOn });
    const { ctx, state } = context(window, undefined, { mode: "maximized" });
    await setDisplayMode(mode, ctx);
    expect(calls).toEqual(sent);
    expect(state()).toEqual({ mode: "maximized", presetId: "auto", status: "Windows Could Not Change The Display Mode." });
  });

  it("a window client that cannot be loaded reports the failure", async () => {
    const { ctx, state } = context(null);
    ctx.hostWindow = () => Promise.reject(new Error("No client."));
    await setDisplayMode("fullscreen", ctx);
    expect(state()).toEqual({ ...initialDisplayState, status: "Windows Could Not Change The Display Mode." });
  });
});

describe("setDisplayMode in the browser preview", () => {
  it("Windowed Fullscreen only explains, and the mode stays", async () => {
    const { browser, calls } = fakeBrowser();
    const { ctx, state } = context(null, browser, { mode: "fullscreen" });
    await setDisplayMode("maximized", ctx);
    expect(calls).toEqual([]);
    expect(state()).toEqual({
      mode: "fullscreen",
      presetId: "auto",
      status: "Windowed Fullscreen Is Available In The Installed Nestglow App. The Browser Preview Keeps Its Existing Browser Window.",
    });
  });

  it.each([
    ["fullscreen" as const, false, ["enter"], "Full Screen Active. Press Esc To Exit."],
    ["windowed" as const, true, ["leave"], "Windowed Mode Active."],
    ["windowed" as const, false, [], "Windowed Mode Active."],
  ])("%s with the browser's full screen %s asks the browser for %j", async (mode, active, asked, status) => {
    const { browser, calls } = fakeBrowser({ active });
    const { ctx, state } = context(null, browser, { mode: "maximized" });
    await setDisplayMode(mode, ctx);
    expect(calls).toEqual(asked);
    expect(state()).toMatchObject({ mode, status });
  });

  it("a refused browser full screen keeps the mode and reports the failure", async () => {
    const { ctx, state } = context(null, fakeBrowser({ refuse: true }).browser);
    await setDisplayMode("fullscreen", ctx);
    expect(state()).toEqual({ ...initialDisplayState, status: "Windows Could Not Change The Display Mode." });
  });
});

describe("applyResolutionPreset inside the host", () => {
  it("Auto Fit leaves full screen, maximizes and marks Windowed Fullscreen", async () => {
    const { window, calls } = fakeWindow({ fullscreen: true });
    const { ctx, state } = context(window, undefined, { mode: "fullscreen", presetId: "1280x720" });
    await applyResolutionPreset("auto", ctx);
    expect(calls).toEqual(["fullscreen false", "maximize"]);
    expect(state()).toEqual({ mode: "maximized", presetId: "auto", status: "Auto Fit Uses The Current Monitor’s Available Workspace." });
  });

  it.each([
    ["2560x1440", "2560 × 1440 · QHD Applied In A Centered Window."],
    ["1920x1080", "1920 × 1080 · Full HD Applied In A Centered Window."],
  ])("%s leaves full screen, restores, sizes, centres and marks Windowed", async (id, status) => {
    const { window, calls } = fakeWindow({ fullscreen: true });
    const { ctx, state } = context(window, undefined, { mode: "fullscreen" });
    await applyResolutionPreset(id, ctx);
    expect(calls).toEqual(["fullscreen false", "unmaximize", `size ${id}`, "center"]);
    expect(state()).toEqual({ mode: "windowed", presetId: id, status });
  });

  it.each(["fullscreen false", "unmaximize", "size 2560x1440", "center"])(
    "a refused %s stops the sequence, keeps the mode and the new preset, and reports the failure",
    async (failOn) => {
      const { window, calls } = fakeWindow({ failOn });
      const { ctx, state } = context(window, undefined, { mode: "fullscreen" });
      await applyResolutionPreset("2560x1440", ctx);
      expect(calls.at(-1)).toBe(failOn);
      expect(state()).toEqual({ mode: "fullscreen", presetId: "2560x1440", status: "Windows Could Not Apply That Resolution Preset." });
    },
  );

  it("an unknown preset id changes nothing and sends nothing", async () => {
    const { window, calls } = fakeWindow();
    const { ctx, state } = context(window);
    await applyResolutionPreset("1024x768", ctx);
    expect(calls).toEqual([]);
    expect(state()).toEqual(initialDisplayState);
  });
});

describe("applyResolutionPreset in the browser preview", () => {
  it("takes the choice and explains, leaving the window and the mode alone", async () => {
    const { browser, calls } = fakeBrowser({ active: true });
    const { ctx, state } = context(null, browser, { mode: "fullscreen" });
    await applyResolutionPreset("1280x720", ctx);
    expect(calls).toEqual([]);
    expect(state()).toEqual({
      mode: "fullscreen",
      presetId: "1280x720",
      status: "Resolution Presets Apply In The Installed Nestglow App. The Browser Preview Uses Its Current Window Size.",
    });
  });
});

describe("leaveFullScreenOnEscape", () => {
  it.each([
    [false, "windowed" as const, "Windowed Mode Active."],
    [true, "maximized" as const, "Windowed Fullscreen Active. Windows Controls Stay Available."],
  ])("a full-screen window (maximized beneath: %s) leaves full screen and the section shows %s", async (maximized, mode, status) => {
    const { window, calls } = fakeWindow({ fullscreen: true, maximized });
    const { ctx, state } = context(window, undefined, { mode: "fullscreen", status: "Full Screen Active. Press Esc To Exit." });
    await leaveFullScreenOnEscape(ctx);
    expect(calls).toEqual(["is fullscreen?", "fullscreen false", "is maximized?"]);
    expect(state()).toEqual({ mode, presetId: "auto", status });
  });

  it("a window not in full screen is left alone", async () => {
    const { window, calls } = fakeWindow({ maximized: true });
    const { ctx, state } = context(window);
    await leaveFullScreenOnEscape(ctx);
    expect(calls).toEqual(["is fullscreen?"]);
    expect(state()).toEqual(initialDisplayState);
  });

  it("a refused leave reports the failure and keeps the mode", async () => {
    const { window } = fakeWindow({ fullscreen: true, failOn: "fullscreen false" });
    const { ctx, state } = context(window, undefined, { mode: "fullscreen" });
    await leaveFullScreenOnEscape(ctx);
    expect(state()).toMatchObject({ mode: "fullscreen", status: "Windows Could Not Change The Display Mode." });
  });

  it("does nothing in the browser preview, whose browser leaves its own full screen", async () => {
    const { browser, calls } = fakeBrowser({ active: true });
    const { ctx, state } = context(null, browser, { mode: "fullscreen" });
    await leaveFullScreenOnEscape(ctx);
    expect(calls).toEqual([]);
    expect(state().mode).toBe("fullscreen");
  });
});
