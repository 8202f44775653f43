// Every text of the studio status line, and the draft buttons' labels.

import type { SunoDraftKind } from "./sunoDrafts";

const DRAFT_PARTS: Readonly<Record<SunoDraftKind, string>> = { lyrics: "Lyrics", style: "Style", exclude: "Exclude Styles" };

export const SUNO_STATUS = {
  first: "Build Your Brief Locally, Then Review It In Suno’s Official Create Page.",
  excludeLocked: "Finish Style And Lyrics First, Or Select Instrumental To Unlock Exclude Styles.",
  lyricsSkipped: "Instrumental Is Selected, So The Lyrics Step Is Not Part Of This Workflow.",
  modelDraft: (kind: SunoDraftKind) => `Drafted ${DRAFT_PARTS[kind]} With Your Local Model. Review Before Copying.`,
  starterDraft: (kind: SunoDraftKind) => `Created A Local ${DRAFT_PARTS[kind]} Starter Draft. Add A Local Model In Moxi For AI Drafting.`,
  modelUnavailable: "Local Model Was Unavailable, So Nestglow Created A Local Starter Draft.",
  copied: "Workflow Copied. Paste It Into Suno’s Custom Create Fields.",
  copyBlocked: "Clipboard Access Was Blocked. Select The Text In Each Card And Copy It Manually.",
  instrumentalOn: "Instrumental Selected. Style Can Now Unlock Exclude Styles Without Lyrics.",
  instrumentalOff: "Vocal Workflow Selected. Add Lyrics And Style Before Exclude Styles.",
} as const;

/** What a draft button reads: "Drafting…" while the studio is busy, else by kind and whether a model is selected. */
export function draftButtonLabel(kind: SunoDraftKind, busy: boolean, modelSelected: boolean): string {
  if (busy) return "Drafting…";
  if (kind === "exclude") return "Create Exclusion Draft";
  if (modelSelected) return "Draft With Local Model";
  return kind === "lyrics" ? "Create Local Starter Draft" : "Create Local Style Draft";
}
