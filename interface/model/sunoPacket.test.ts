import { describe, expect, it } from "vitest";
import { defaultSunoWorkflow, type SunoWorkflow } from "./records";
import { sunoCopyPacket } from "./sunoPacket";

const project = (change: Partial<SunoWorkflow>): SunoWorkflow => ({ ...defaultSunoWorkflow(), ...change });

describe("sunoCopyPacket", () => {
  it.each<[string, Partial<SunoWorkflow>, string]>([
    [
      "the default project: placeholders and 50 %",
      {},
      "Title: Untitled Suno Project\nInstrumental: No\n\nSong Description:\n(Add a project brief)\n\nLyrics:\n(Add lyrics)\n\n" +
        "Style Of Music:\n(Add a style brief)\n\nExclude Styles:\n(Optional)\n\nWeirdness: 50%\nStyle Influence: 50%",
    ],
    [
      "a vocal project, fields trimmed, multi-line lyrics kept as written",
      {
        title: "  Night “Drive”  ",
        brief: "\tslow city lights\n",
        lyrics: "  [Verse 1]\nLine one\n\n[Chorus]\nLine two  \n",
        style: " warm synths, halftime drums ",
        excludeStyles: " harsh clipping ",
        weirdness: 0,
        styleInfluence: 100,
      },
      "Title: Night “Drive”\nInstrumental: No\n\nSong Description:\nslow city lights\n\nLyrics:\n[Verse 1]\nLine one\n\n[Chorus]\nLine two\n\n" +
        "Style Of Music:\nwarm synths, halftime drums\n\nExclude Styles:\nharsh clipping\n\nWeirdness: 0%\nStyle Influence: 100%",
    ],
    [
      "an instrumental project leaves its lyrics out; a blank title is untitled",
      { title: "   ", instrumental: true, lyrics: "kept in the record", style: "ambient", weirdness: 73 },
      "Title: Untitled Suno Project\nInstrumental: Yes\n\nSong Description:\n(Add a project brief)\n\nLyrics:\n(Instrumental selected)\n\n" +
        "Style Of Music:\nambient\n\nExclude Styles:\n(Optional)\n\nWeirdness: 73%\nStyle Influence: 50%",
    ],
    [
      "white space alone counts as empty",
      { brief: " \n ", lyrics: "\n\t", style: "  ", excludeStyles: "\n" },
      "Title: Untitled Suno Project\nInstrumental: No\n\nSong Description:\n(Add a project brief)\n\nLyrics:\n(Add lyrics)\n\n" +
        "Style Of Music:\n(Add a style brief)\n\nExclude Styles:\n(Optional)\n\nWeirdness: 50%\nStyle Influence: 50%",
    ],
  ])("%s", (_name, change, packet) => {
    expect(sunoCopyPacket(project(change))).toBe(packet);
  });

  it("turning instrumental off brings the kept lyrics back", () => {
    const vocal = project({ lyrics: "la la", instrumental: true });
    expect(sunoCopyPacket(vocal)).toContain("Lyrics:\n(Instrumental selected)\n");
    expect(sunoCopyPacket({ ...vocal, instrumental: false })).toContain("Lyrics:\nla la\n");
  });
});
