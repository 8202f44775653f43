import { describe, expect, it } from "vitest";
import { tabIndexAfterKey } from "./tabKeys";

describe("keys in a tab list of five", () => {
  it.each([
    ["ArrowRight", 0, 1],
    ["ArrowRight", 4, 0],
    ["ArrowLeft", 0, 4],
    ["ArrowLeft", 3, 2],
    ["Home", 3, 0],
    ["End", 1, 4],
    ["Enter", 2, null],
    ["ArrowDown", 2, null],
  ])("%s from %i goes to %j", (key, from, to) => {
    expect(tabIndexAfterKey(key, from, 5)).toBe(to);
  });
});
