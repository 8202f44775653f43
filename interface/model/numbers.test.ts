import { describe, expect, it } from "vitest";
import { clamp } from "./numbers";

describe("clamp", () => {
  it.each([
    [5, 0, 10, 5],
    [-1, 0, 10, 0],
    [11, 0, 10, 10],
    [0.5, 0.85, 1.15, 0.85],
    [50, 76, 40, 76],
  ])("clamp(%s, %s, %s) = %s", (value, min, max, expected) => {
    expect(clamp(value, min, max)).toBe(expected);
  });
});
