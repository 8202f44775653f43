import { describe, expect, it } from "vitest";
import { offeredPresets } from "./display";

describe("offeredPresets", () => {
  const cases: Array<[string, { width: number; height: number }, string[]]> = [
    ["a small, strongly scaled display", { width: 1024, height: 700 }, ["auto"]],
    ["1536 × 824 available", { width: 1536, height: 824 }, ["auto", "1280x720"]],
    ["exactly Full HD available", { width: 1920, height: 1080 }, ["auto", "1280x720", "1920x1080"]],
    ["Full HD less a task bar", { width: 1920, height: 1040 }, ["auto", "1280x720"]],
    ["an ultrawide 3440 × 1400", { width: 3440, height: 1400 }, ["auto", "1280x720", "1920x1080"]],
    [
      "a super ultrawide 5120 × 1440",
      { width: 5120, height: 1440 },
      ["auto", "1280x720", "1920x1080", "2560x1440", "3440x1440", "5120x1440"],
    ],
    [
      "a 5K display",
      { width: 5120, height: 2880 },
      ["auto", "1280x720", "1920x1080", "2560x1440", "3440x1440", "3840x1600", "5120x1440", "3840x2160"],
    ],
  ];

  it.each(cases)("on %s offers the presets that fit, in catalogue order", (_name, available, ids) => {
    expect(offeredPresets(available).map((preset) => preset.id)).toEqual(ids);
  });

  it("labels the presets with the multiplication sign and the middle dot", () => {
    expect(offeredPresets({ width: 1920, height: 1080 }).map((preset) => preset.label)).toEqual([
      "Auto Fit Current Display",
      "1280 × 720 · HD",
      "1920 × 1080 · Full HD",
    ]);
  });
});
