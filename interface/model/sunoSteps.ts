// The Suno studio's steps: their order, tab labels and kickers, which of them an instrumental
// project leaves out, and when the exclude step unlocks.

import type { SunoStep } from "./catalogue";
import type { SunoWorkflow } from "./records";

export const SUNO_STEPS: readonly SunoStep[] = ["brief", "lyrics", "style", "exclude", "controls", "handoff", "assets"];

export const SUNO_TAB_LABELS: Readonly<Record<SunoStep, string>> = {
  brief: "Brief",
  lyrics: "Lyrics",
  style: "Style",
  exclude: "Exclude",
  controls: "Controls",
  handoff: "Copy",
  assets: "Locker",
};

/** The tabs shown: every step, less the lyrics step while the project is instrumental. */
export function shownSunoSteps(instrumental: boolean): SunoStep[] {
  return instrumental ? SUNO_STEPS.filter((step) => step !== "lyrics") : [...SUNO_STEPS];
}

/** The step actually shown for a wanted step: an instrumental project has no lyrics step and shows its style step. */
export function reachableStep(step: SunoStep, instrumental: boolean): SunoStep {
  return step === "lyrics" && instrumental ? "style" : step;
}

/** The numbered steps' titles; the numbers after the brief move up by one when the lyrics step is left out. */
const NUMBERED_TITLES: Readonly<Partial<Record<SunoStep, string>>> = {
  style: "Style DNA",
  exclude: "Exclude Styles",
  controls: "Creative Controls",
  handoff: "Review & Copy",
};

export function sunoKicker(step: SunoStep, instrumental: boolean): string {
  if (step === "brief") return "Step 1 - Project Brief";
  if (step === "lyrics") return "Step 2 - Lyrics";
  if (step === "assets") return "Music Locker";
  const number = SUNO_STEPS.indexOf(step) + (instrumental ? 0 : 1);
  return `Step ${number} - ${NUMBERED_TITLES[step]}`;
}

/** The exclude step unlocks once the style is written and either lyrics are written or the project is instrumental. */
export function isExcludeReady(workflow: SunoWorkflow): boolean {
  return workflow.style.trim() !== "" && (workflow.instrumental || workflow.lyrics.trim() !== "");
}
