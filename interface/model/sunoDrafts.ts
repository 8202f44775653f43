// Drafting in the Suno studio: what the local model is asked for each kind of draft, and the
// built-in starter drafts used without a model or when the model cannot answer.

import type { ChatMessage } from "./conversation";
import type { SunoWorkflow } from "./records";
import { sunoCopyPacket, UNTITLED_SUNO_PROJECT } from "./sunoPacket";

export type SunoDraftKind = "lyrics" | "style" | "exclude";

/** The tone the drafting request hands the runtime client. */
export const SUNO_DRAFT_TONE = "Original Music Workflow Assistant";

/** The project field each kind of draft replaces. */
export const DRAFT_FIELDS = {
  lyrics: "lyrics",
  style: "style",
  exclude: "excludeStyles",
} as const satisfies Record<SunoDraftKind, keyof SunoWorkflow>;

const INSTRUCTIONS: Readonly<Record<SunoDraftKind, string>> = {
  lyrics: "Write original song lyrics with labeled sections. Do not imitate any artist or quote copyrighted lyrics.",
  style: "Write a concise Suno Style Of Music prompt. Use production and performance attributes, not artist names.",
  exclude: "Write a concise Exclude Styles list for Suno based on the lyrics and style. Avoid artist names.",
};

/** The one message a draft sends: the instruction, an empty line, "Project:" and the copy packet. */
export function draftMessages(kind: SunoDraftKind, workflow: SunoWorkflow): ChatMessage[] {
  return [{ role: "user", content: `${INSTRUCTIONS[kind]}\n\nProject:\n${sunoCopyPacket(workflow)}` }];
}

function trimmedOr(text: string, fallback: string): string {
  const trimmed = text.trim();
  return trimmed === "" ? fallback : trimmed;
}

/** The built-in starter draft of a kind for the project. */
export function starterDraft(kind: SunoDraftKind, workflow: SunoWorkflow): string {
  const brief = trimmedOr(workflow.brief, "a personal song idea");
  if (kind === "exclude") {
    return "avoid abrupt genre pivots, muddy low end, clipping, overly busy percussion, and mismatched vocal effects";
  }
  if (kind === "style") {
    const voice = workflow.instrumental ? "instrumental" : "clear lead vocal";
    return `${brief}, cohesive arrangement, expressive dynamics, memorable hook, polished production, ${voice}`;
  }
  return [
    "[Verse 1]",
    `${trimmedOr(workflow.title, UNTITLED_SUNO_PROJECT)} begins where the old road ends`,
    brief,
    "A small light holds through the wind",
    "",
    "[Chorus]",
    "Keep the signal clear tonight",
    "Turn the doubt into a line of light",
    "We move forward, one honest sound at a time",
    "",
    "[Verse 2]",
    "Let the rhythm make room to breathe",
    "Leave the noise behind, keep what we need",
    "",
    "[Outro]",
    "The song keeps going when the room goes quiet",
  ].join("\n");
}
