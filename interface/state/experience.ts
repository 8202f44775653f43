// The experience mode and its per-device lock, set from the Safety tab and the Companion Studio.

import type { ExperienceMode } from "../model/workspace";
import { withWorkspace } from "./change";
import type { AppState } from "./types";

export const MATURE_PERSONALITIES = ["Dry Wit", "Sassy", "Dark Comedy"] as const;

/** Switches the mode; switching to mature is refused while the mature tone is locked on this device. */
export function setExperienceMode(state: AppState, mode: ExperienceMode): AppState {
  const { experienceMode, matureModeDisabled } = state.workspace;
  if (experienceMode === mode || (mode === "mature" && matureModeDisabled)) return state;
  return withWorkspace(state, { experienceMode: mode });
}

export function chooseMaturePersonality(state: AppState, maturePersonality: string): AppState {
  return state.workspace.maturePersonality === maturePersonality ? state : withWorkspace(state, { maturePersonality });
}

/** Flips the lock; locking also switches the mode to sfw, unlocking leaves the mode as it is. */
export function toggleMatureLock(state: AppState): AppState {
  const locked = !state.workspace.matureModeDisabled;
  return withWorkspace(state, locked ? { matureModeDisabled: true, experienceMode: "sfw" } : { matureModeDisabled: false });
}
