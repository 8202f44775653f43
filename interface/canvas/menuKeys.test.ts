import { describe, expect, it } from "vitest";
import { OPENING_KEYS, nextMenuIndex } from "./menuKeys";

describe("where a menu key moves focus", () => {
  it.each<[string, number, number, number | null]>([
    ["ArrowDown", -1, 4, 0],
    ["ArrowDown", 0, 4, 1],
    ["ArrowDown", 3, 4, 0],
    ["ArrowUp", -1, 4, 3],
    ["ArrowUp", 2, 4, 1],
    ["ArrowUp", 0, 4, 3],
    ["Home", 2, 4, 0],
    ["End", 0, 4, 3],
    ["End", -1, 1, 0],
    ["ArrowDown", 0, 1, 0],
    ["ArrowDown", -1, 0, null],
    ["Home", -1, 0, null],
    ["Tab", 1, 4, null],
    ["Enter", 1, 4, null],
    ["a", 1, 4, null],
  ])("%s from item %i of %i → %j", (key, current, count, expected) => {
    expect(nextMenuIndex(key, current, count)).toBe(expected);
  });

  it.each<[string, boolean]>([
    ["Enter", true],
    [" ", true],
    ["ArrowDown", true],
    ["ArrowUp", false],
    ["Escape", false],
    ["Tab", false],
  ])("%j on a trigger opens its menu: %s", (key, opens) => {
    expect(OPENING_KEYS.includes(key)).toBe(opens);
  });
});
