// The one text packet the user copies from the studio and pastes into Suno's custom creation fields.

import type { SunoWorkflow } from "./records";

export const UNTITLED_SUNO_PROJECT = "Untitled Suno Project";

function orPlaceholder(text: string, placeholder: string): string {
  const trimmed = text.trim();
  return trimmed === "" ? placeholder : trimmed;
}

/** Seventeen lines joined by line feeds, without a final line feed. */
export function sunoCopyPacket(workflow: SunoWorkflow): string {
  return [
    `Title: ${orPlaceholder(workflow.title, UNTITLED_SUNO_PROJECT)}`,
    `Instrumental: ${workflow.instrumental ? "Yes" : "No"}`,
    "",
    "Song Description:",
    orPlaceholder(workflow.brief, "(Add a project brief)"),
    "",
    "Lyrics:",
    workflow.instrumental ? "(Instrumental selected)" : orPlaceholder(workflow.lyrics, "(Add lyrics)"),
    "",
    "Style Of Music:",
    orPlaceholder(workflow.style, "(Add a style brief)"),
    "",
    "Exclude Styles:",
    orPlaceholder(workflow.excludeStyles, "(Optional)"),
    "",
    `Weirdness: ${workflow.weirdness}%`,
    `Style Influence: ${workflow.styleInfluence}%`,
  ].join("\n");
}
