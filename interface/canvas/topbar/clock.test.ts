import { describe, expect, it } from "vitest";
import { clockText, msUntilNextMinute } from "./clock";

describe("the clock text", () => {
  it.each<[string, Date, boolean, string]>([
    ["afternoon, 12-hour", new Date(2025, 11, 14, 13, 5), false, "Sun, Dec 14 · 1:05 PM"],
    ["afternoon, 24-hour", new Date(2025, 11, 14, 13, 5), true, "Sun, Dec 14 · 13:05"],
    ["midnight, 12-hour", new Date(2025, 11, 15, 0, 0), false, "Mon, Dec 15 · 12:00 AM"],
    ["midnight, 24-hour", new Date(2025, 11, 15, 0, 0), true, "Mon, Dec 15 · 00:00"],
    ["morning, 24-hour, single-digit minute", new Date(2026, 0, 2, 9, 7), true, "Fri, Jan 2 · 09:07"],
  ])("reads %s in United States English", (_case, date, use24, expected) => {
    expect(clockText(date, use24, "en-US").replace(/\u202f/g, " ")).toBe(expected);
  });

  it("follows the language and region it is given", () => {
    expect(clockText(new Date(2025, 11, 14, 13, 5), true, "de-DE")).toBe("So., 14. Dez. · 13:05");
  });
});

describe("the wait until the next minute", () => {
  it.each<[string, Date, number]>([
    ["on the minute: a full minute", new Date(2025, 11, 14, 13, 5, 0, 0), 60_000],
    ["one millisecond past", new Date(2025, 11, 14, 13, 5, 0, 1), 59_999],
    ["half past", new Date(2025, 11, 14, 13, 5, 30, 250), 29_750],
    ["one millisecond before", new Date(2025, 11, 14, 13, 5, 59, 999), 1],
  ])("%s", (_case, date, expected) => {
    expect(msUntilNextMinute(date)).toBe(expected);
  });
});
