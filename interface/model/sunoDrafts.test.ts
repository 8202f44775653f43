import { describe, expect, it } from "vitest";
import { defaultSunoWorkflow, type SunoWorkflow } from "./records";
import { draftMessages, starterDraft, type SunoDraftKind } from "./sunoDrafts";
import { sunoCopyPacket } from "./sunoPacket";
import { draftButtonLabel } from "./sunoStatus";

const project = (change: Partial<SunoWorkflow>): SunoWorkflow => ({ ...defaultSunoWorkflow(), ...change });

const LYRICS_TAIL =
  "A small light holds through the wind\n\n[Chorus]\nKeep the signal clear tonight\nTurn the doubt into a line of light\n" +
  "We move forward, one honest sound at a time\n\n[Verse 2]\nLet the rhythm make room to breathe\n" +
  "Leave the noise behind, keep what we need\n\n[Outro]\nThe song keeps going when the room goes quiet";

describe("starterDraft", () => {
  it.each<[string, SunoDraftKind, Partial<SunoWorkflow>, string]>([
    [
      "lyrics of an empty project",
      "lyrics",
      { title: "" },
      `[Verse 1]\nUntitled Suno Project begins where the old road ends\na personal song idea\n${LYRICS_TAIL}`,
    ],
    [
      "lyrics with a title and brief, trimmed",
      "lyrics",
      { title: " Harbour ", brief: " fog over the pier \n" },
      `[Verse 1]\nHarbour begins where the old road ends\nfog over the pier\n${LYRICS_TAIL}`,
    ],
    [
      "style of a vocal project",
      "style",
      { brief: "dreamy indie pop " },
      "dreamy indie pop, cohesive arrangement, expressive dynamics, memorable hook, polished production, clear lead vocal",
    ],
    [
      "style of an instrumental project without a brief",
      "style",
      { instrumental: true },
      "a personal song idea, cohesive arrangement, expressive dynamics, memorable hook, polished production, instrumental",
    ],
    [
      "exclusions, whatever the project",
      "exclude",
      { brief: "anything", instrumental: true },
      "avoid abrupt genre pivots, muddy low end, clipping, overly busy percussion, and mismatched vocal effects",
    ],
  ])("%s", (_name, kind, change, draft) => {
    expect(starterDraft(kind, project(change))).toBe(draft);
  });

  it("the lyrics template has 16 lines and no final line feed", () => {
    const lines = starterDraft("lyrics", project({})).split("\n");
    expect(lines).toHaveLength(16);
    expect(lines[15]).toBe("The song keeps going when the room goes quiet");
  });
});

describe("draftMessages", () => {
  it.each<[SunoDraftKind, string]>([
    ["lyrics", "Write original song lyrics with labeled sections. Do not imitate any artist or quote copyrighted lyrics."],
    ["style", "Write a concise Suno Style Of Music prompt. Use production and performance attributes, not artist names."],
    ["exclude", "Write a concise Exclude Styles list for Suno based on the lyrics and style. Avoid artist names."],
  ])("%s: one user message, the instruction, an empty line, Project: and the packet", (kind, instruction) => {
    const workflow = project({ title: "Harbour", style: "folk" });
    expect(draftMessages(kind, workflow)).toEqual([{ role: "user", content: `${instruction}\n\nProject:\n${sunoCopyPacket(workflow)}` }]);
  });
});

describe("draftButtonLabel", () => {
  it.each<[SunoDraftKind, boolean, boolean, string]>([
    ["lyrics", false, true, "Draft With Local Model"],
    ["lyrics", false, false, "Create Local Starter Draft"],
    ["style", false, true, "Draft With Local Model"],
    ["style", false, false, "Create Local Style Draft"],
    ["exclude", false, true, "Create Exclusion Draft"],
    ["exclude", false, false, "Create Exclusion Draft"],
    ["lyrics", true, true, "Drafting…"],
    ["style", true, false, "Drafting…"],
    ["exclude", true, false, "Drafting…"],
  ])("%s, busy %s, model %s → %s", (kind, busy, model, label) => {
    expect(draftButtonLabel(kind, busy, model)).toBe(label);
  });
});
