// @vitest-environment jsdom
import { act } from "react";
import { createRoot } from "react-dom/client";
import { afterEach, describe, expect, it } from "vitest";
import { normaliseWorkspace, type FocusSession } from "../model/workspace";
import { initialViewState } from "../state/appState";
import { createAppStore, StoreContext, type AppStore } from "../state/store";
import { FocusControls } from "./FocusControls";

(globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean }).IS_REACT_ACT_ENVIRONMENT = true;

const NOW = 1_750_000_000_000;
const windowSize = { width: 1440, height: 900 };
const cleanups: (() => void)[] = [];

afterEach(() => {
  for (const cleanup of cleanups.splice(0)) cleanup();
});

function storeWith(focusSession: FocusSession, name = "Moxi"): AppStore {
  const workspace = { ...normaliseWorkspace(null, { nowMs: NOW, windowSize }), focusSession };
  workspace.companionSettings = { ...workspace.companionSettings, name };
  const view = { ...initialViewState(windowSize, ""), focus: { nowMs: NOW } };
  return createAppStore({ workspace, view }, { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } });
}

function draw(store: AppStore): HTMLElement {
  const host = document.createElement("div");
  document.body.append(host);
  const root = createRoot(host);
  act(() =>
    root.render(
      <StoreContext.Provider value={store}>
        <FocusControls />
      </StoreContext.Provider>,
    ),
  );
  cleanups.push(() => {
    act(() => root.unmount());
    host.remove();
  });
  return host.querySelector("section.moxi-focus-session")!;
}

function shown(section: HTMLElement) {
  return {
    label: section.getAttribute("aria-label"),
    title: section.querySelector("strong")?.textContent,
    line: section.querySelector("small")?.textContent,
    time: section.querySelector(".focus-session-time")?.textContent,
    buttons: [...section.querySelectorAll("button")].map((button) => button.textContent),
  };
}

describe("FocusControls", () => {
  it.each<[string, FocusSession, string, string, string[]]>([
    ["never started", { active: false, endsAt: null, remainingSeconds: 1500 }, "Paused On This Device", "25:00", ["Resume", "Reset"]],
    ["paused part-way", { active: false, endsAt: null, remainingSeconds: 65 }, "Paused On This Device", "1:05", ["Resume", "Reset"]],
    [
      "running with 10:00.4 left",
      { active: true, endsAt: NOW + 600_400, remainingSeconds: 1500 },
      "Moxi Is Protecting Your Time",
      "10:01",
      ["Pause", "Reset"],
    ],
    ["completed", { active: false, endsAt: null, remainingSeconds: 0 }, "Ready For A Fresh 25 Minutes", "0:00", ["Start 25 Min", "Reset"]],
  ])("%s", (_case, session, line, time, buttons) => {
    expect(shown(draw(storeWith(session, "Tide")))).toEqual({
      label: "Focus session controls",
      title: "Focus Session",
      line,
      time,
      buttons,
    });
  });

  it("pressing the buttons runs, pauses and resets the timer", () => {
    const store = storeWith({ active: false, endsAt: null, remainingSeconds: 1500 });
    const section = draw(store);
    const press = (text: string) =>
      act(() => [...section.querySelectorAll("button")].find((button) => button.textContent === text)!.click());

    press("Resume");
    expect(shown(section).buttons).toEqual(["Pause", "Reset"]);
    expect(store.getState().view.companion.status).toBe("Moxi Started A 25 Minute Focus Session.");
    press("Pause");
    expect(store.getState().workspace.focusSession.active).toBe(false);
    press("Reset");
    expect(store.getState().view.companion.status).toBe("Moxi Reset The Focus Timer.");
    expect(shown(section).time).toBe("25:00");
  });
});
