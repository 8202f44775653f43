import { describe, expect, it } from "vitest";
import { OPENING_KEYS, nextMenuIndex, type ItemAxis } from "./menuKeys";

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

  it.each<[string, number, ItemAxis, number | null]>([
    ["ArrowRight", 0, "horizontal", 1],
    ["ArrowRight", 4, "horizontal", 0],
    ["ArrowLeft", 0, "horizontal", 4],
    ["ArrowLeft", 3, "horizontal", 2],
    ["ArrowDown", 2, "horizontal", null],
    ["ArrowRight", 2, "vertical", null],
    ["ArrowRight", 2, "both", 3],
    ["ArrowUp", 2, "both", 1],
    ["ArrowLeft", -1, "both", 4],
    ["End", 1, "horizontal", 4],
  ])("%s from item %i of 5 along %s → %j", (key, current, axis, expected) => {
    expect(nextMenuIndex(key, current, 5, axis)).toBe(expected);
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
