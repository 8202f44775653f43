import { describe, expect, it } from "vitest";
import { normaliseWorkspace, type ExperienceMode } from "../model/workspace";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { chooseMaturePersonality, setExperienceMode, toggleMatureLock } from "./experience";

const windowSize = { width: 1440, height: 900 };

function stateWith(experienceMode: ExperienceMode, matureModeDisabled: boolean): AppState {
  const workspace = normaliseWorkspace(null, { nowMs: 0, windowSize });
  return { workspace: { ...workspace, experienceMode, matureModeDisabled }, view: initialViewState(windowSize, "") };
}

const experience = ({ workspace }: AppState) => [workspace.experienceMode, workspace.matureModeDisabled];

describe("the experience actions", () => {
  it.each<[string, ExperienceMode, boolean, (state: AppState) => AppState, [ExperienceMode, boolean]]>([
    ["turning mature on", "sfw", false, (state) => setExperienceMode(state, "mature"), ["mature", false]],
    ["turning mature off", "mature", false, (state) => setExperienceMode(state, "sfw"), ["sfw", false]],
    ["turning mature on while locked", "sfw", true, (state) => setExperienceMode(state, "mature"), ["sfw", true]],
    ["locking while mature", "mature", false, toggleMatureLock, ["sfw", true]],
    ["locking while sfw", "sfw", false, toggleMatureLock, ["sfw", true]],
    ["unlocking", "sfw", true, toggleMatureLock, ["sfw", false]],
    ["unlocking a record that stored mature with the lock", "mature", true, toggleMatureLock, ["mature", false]],
  ])("%s", (_case, mode, locked, action, expected) => {
    expect(experience(action(stateWith(mode, locked)))).toEqual(expected);
  });

  it("switching off a stored mature mode is allowed while locked", () => {
    expect(experience(setExperienceMode(stateWith("mature", true), "sfw"))).toEqual(["sfw", true]);
  });

  it("chooses the personality", () => {
    expect(chooseMaturePersonality(stateWith("mature", false), "Dark Comedy").workspace.maturePersonality).toBe("Dark Comedy");
  });

  it("leaves the companion's mature tone alone when the mode goes back to sfw", () => {
    const mature = stateWith("mature", false);
    const flirty = {
      ...mature,
      workspace: {
        ...mature.workspace,
        companionSettings: { ...mature.workspace.companionSettings, tone: "Flirty", matureLanguage: true },
      },
    };
    const { companionSettings } = toggleMatureLock(flirty).workspace;
    expect([companionSettings.tone, companionSettings.matureLanguage]).toEqual(["Flirty", true]);
  });
});
