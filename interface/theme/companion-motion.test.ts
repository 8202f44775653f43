import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";

// The figure's idle motions are drawn in held steps; these checks keep the steps on the ease-in-out path between
// the rest and far poses, so the motion keeps its shape and timing.

const css = readFileSync(new URL("./companion-figure.css", import.meta.url), "utf8");

/** The keyframes of one @keyframes block: offset in percent and the transform text. */
function keyframesOf(name: string): { offset: number; transform: string }[] {
  const block = new RegExp(`@keyframes ${name} \\{([\\s\\S]*?)\\n\\}`).exec(css);
  if (!block) throw new Error(`no @keyframes ${name}`);
  const frames: { offset: number; transform: string }[] = [];
  for (const [, offsets, transform] of block[1].matchAll(/([\d.%,\s]+)\{\s*transform:\s*([^;]+);\s*\}/g)) {
    for (const offset of offsets.split(",")) frames.push({ offset: Number.parseFloat(offset), transform: transform.trim() });
  }
  return frames.sort((a, b) => a.offset - b.offset);
}

// ease-in-out, cubic-bezier(0.42, 0, 0.58, 1): the eased value at progress x.
function easeInOut(x: number): number {
  const curve = (t: number, a: number, b: number) => 3 * a * t * (1 - t) ** 2 + 3 * b * t * t * (1 - t) + t ** 3;
  let low = 0;
  let high = 1;
  for (let round = 0; round < 50; round += 1) {
    const middle = (low + high) / 2;
    if (curve(middle, 0.42, 0.58) < x) low = middle;
    else high = middle;
  }
  return curve((low + high) / 2, 0, 1);
}

/** How far along from the rest pose to the far pose the motion is at an offset of the cycle (0 to 1). */
const eased = (offset: number) => (offset <= 50 ? easeInOut(offset / 50) : 1 - easeInOut((offset - 50) / 50));

// Steps each way between the rest and far poses: a whole pixel of the float each.
const STEPS = 4;

const numbers = (text: string) => [...text.matchAll(/-?\d+(?:\.\d+)?/g)].map((match) => Number(match[0]));

const MOTIONS = [
  {
    name: "companion-gentle-float",
    rest: "none",
    far: "translateY(-4px) scale(1.02, 0.98)",
    // translateY, scale across, scale down
    at: (amount: number) => [-4 * amount, 1 + 0.02 * amount, 1 - 0.02 * amount],
  },
  { name: "companion-soft-pulse", rest: "none", far: "scale(1.06)", at: (amount: number) => [1 + 0.06 * amount] },
  {
    name: "companion-slow-sway",
    rest: "rotate(-3deg)",
    far: "translateY(-3px) rotate(3deg)",
    at: (amount: number) => [-3 * amount, -3 + 6 * amount],
  },
];

describe("companion idle motions", () => {
  it("hold each key frame until the next one, over 4.8 s, without end", () => {
    const rule = /\.companion \.moxi \{[^}]*\}/.exec(css)?.[0] ?? "";
    expect(rule).toMatch(/animation: companion-gentle-float 4\.8s steps\(1, end\) infinite;/);
  });

  it.each(MOTIONS)("$name rests at 0 % and 100 % and reaches its far pose around 50 %", ({ name, rest, far }) => {
    const frames = keyframesOf(name);
    expect(frames[0]).toEqual({ offset: 0, transform: rest });
    expect(frames.at(-1)).toEqual({ offset: 100, transform: rest });
    const held = frames.filter((frame) => frame.transform === far);
    expect(held).toHaveLength(1);
    expect(held[0].offset).toBeLessThan(50);
    const next = frames[frames.indexOf(held[0]) + 1];
    expect(next.offset).toBeGreaterThan(50);
  });

  it.each(MOTIONS)("$name steps a quarter of its amplitude as the ease-in-out curve passes each step's middle", ({ name, rest, at }) => {
    const frames = keyframesOf(name).slice(1, -1);
    expect(frames).toHaveLength(2 * STEPS);
    for (const { offset, transform } of frames) {
      const before = eased(offset - 0.01);
      const after = eased(offset + 0.01);
      // The step's level: the step the curve is entering at this offset.
      const level = Math.round(after * STEPS);
      const middle = offset < 50 ? (level - 0.5) / STEPS : (level + 0.5) / STEPS;
      expect(Math.min(before, after), `${name} at ${offset} %`).toBeLessThanOrEqual(middle + 0.002);
      expect(Math.max(before, after), `${name} at ${offset} %`).toBeGreaterThanOrEqual(middle - 0.002);
      if (level === 0) {
        expect(transform, `${name} at ${offset} %`).toBe(rest);
        continue;
      }
      const values = numbers(transform);
      const expected = at(level / STEPS);
      expect(values).toHaveLength(expected.length);
      values.forEach((value, index) => expect(value, `${name} at ${offset} %`).toBeCloseTo(expected[index], 3));
    }
  });
});
