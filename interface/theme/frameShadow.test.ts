// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { frameShadowImage, frameShadowOutset, stretchedFrom, stretchedSliceInside } from "./frameShadow";

// The soft card shadow is drawn once per card size as a bitmap that card-looks.css lays around the card. The bitmap
// must be the box shadow it replaces (offset, blur, colour, the card's box cut out) and the border image must place
// it where that shadow falls; either drifting alone would move or blur every card's shadow.

interface Call {
  op: string;
  args: unknown[];
  state: { shadowColor: string; shadowBlur: number; shadowOffsetX: number; shadowOffsetY: number; composite: string };
}

function fakeContext(calls: Call[]) {
  const context = {
    shadowColor: "",
    shadowBlur: 0,
    shadowOffsetX: 0,
    shadowOffsetY: 0,
    globalCompositeOperation: "source-over",
    fillStyle: "#000000",
    beginPath: () => {},
    roundRect: (...args: unknown[]) => record("roundRect", args),
    fill: () => record("fill", []),
  };
  function record(op: string, args: unknown[]) {
    const { shadowColor, shadowBlur, shadowOffsetX, shadowOffsetY, globalCompositeOperation: composite } = context;
    calls.push({ op, args, state: { shadowColor, shadowBlur, shadowOffsetX, shadowOffsetY, composite } });
  }
  return context;
}

let calls: Call[];
let sizes: string[];

beforeEach(() => {
  calls = [];
  sizes = [];
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(() => fakeContext(calls) as unknown as CanvasRenderingContext2D);
  vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockImplementation(function (this: HTMLCanvasElement) {
    sizes.push(`${this.width}x${this.height}`);
    return `data:image/png;base64,${this.width}x${this.height}`;
  });
  document.documentElement.style.setProperty("--card-soft-shadow", "#00000024");
});

afterEach(() => {
  vi.restoreAllMocks();
  document.documentElement.style.removeProperty("--card-soft-shadow");
});

describe("the soft card shadow as a bitmap", () => {
  it("draws only the shadow of the card's box, 18 px down and blurred 50 px, then cuts the box itself out", () => {
    expect(frameShadowImage(120, 100)).toEqual({ image: "data:image/png;base64,220x200", stretched: false });
    const fills = calls.filter((call) => call.op === "fill");
    const shapes = calls.filter((call) => call.op === "roundRect");
    expect(fills).toHaveLength(2);
    expect(fills[0].state).toMatchObject({ shadowColor: "#00000024", shadowBlur: 50, shadowOffsetY: 18, composite: "source-over" });
    // The shape lies off the bitmap by exactly the shadow's sideways offset, so only the shadow lands on it.
    const [x, y, w, h, radius] = shapes[0].args as number[];
    expect([x + fills[0].state.shadowOffsetX, y, w, h, radius]).toEqual([50, 32, 120, 100, 22]);
    expect(x + w).toBeLessThan(0);
    expect(fills[1].state.composite).toBe("destination-out");
    expect(shapes[1].args).toEqual([50, 32, 120, 100, 22]);
  });

  it("gives every card large enough one bitmap, stretched to its size", () => {
    const shadows = [
      [304, 252],
      [415, 322],
      [stretchedFrom, stretchedFrom],
    ].map(([width, height]) => frameShadowImage(width, height));
    expect(shadows.every((shadow) => shadow?.stretched && shadow.image === shadows[0]?.image)).toBe(true);
    expect(sizes).toEqual(["260x260"]);
  });

  it.each([
    ["narrower than the stretched bitmap fits", stretchedFrom - 1, 300, "243x400"],
    ["lower than the stretched bitmap fits", 300, stretchedFrom - 1, "400x243"],
    ["narrower and lower than the smallest card", 40, 30, "176x172"],
    ["collapsed", 228, 64, "328x172"],
  ])("draws a card %s for its own size, grown to the card's minimum", (_case, width, height, bitmap) => {
    expect(frameShadowImage(width, height)?.stretched).toBe(false);
    expect(sizes).toEqual([bitmap]);
  });

  it("draws each size and colour once", () => {
    frameShadowImage(102, 110);
    frameShadowImage(102, 110);
    document.documentElement.style.setProperty("--card-soft-shadow", "#00000030");
    frameShadowImage(102, 110);
    frameShadowImage(128, 110);
    expect(sizes).toEqual(["202x210", "202x210", "228x210"]);
  });

  it("keeps the bitmaps of the sizes used last and draws a size given up again", () => {
    for (let width = 90; width < 120; width += 1) frameShadowImage(width, 80);
    expect(frameShadowImage(119, 80)?.image).toBe("data:image/png;base64,219x180");
    expect(frameShadowImage(96, 80)?.image).toBe("data:image/png;base64,196x180");
    expect(sizes).toHaveLength(30);
    frameShadowImage(90, 80);
    expect(sizes.filter((size) => size === "190x180")).toHaveLength(2);
  });

  it("gives no bitmap where the page has no 2D canvas or the theme no colour, so the box shadow stays", () => {
    vi.mocked(HTMLCanvasElement.prototype.getContext).mockImplementation(() => null);
    expect(frameShadowImage(100, 200)).toBeNull();
    vi.restoreAllMocks();
    document.documentElement.style.removeProperty("--card-soft-shadow");
    expect(frameShadowImage(101, 200)).toBeNull();
  });

  it("is laid around the card where the box shadow falls: outsets as far as it reaches, slices as deep as drawn", () => {
    const css = readFileSync("interface/theme/card-looks.css", "utf8");
    const rules = [
      ...css.matchAll(/\.icon-group\.has-shadow-image([.\w-]*):is[^{]*\{\s*border-image:\s*var\(--frame-shadow-image\)\s*([^;]+);/g),
    ];
    const parts = (rule: string) => {
      const [slices, widths, outsets] = rule
        .replace(/\s*stretch$/, "")
        .split("/")
        .map((part) => part.trim().split(/\s+/));
      // One value stands for all four sides, as CSS reads it.
      return [slices, widths, outsets].map((values) => (values.length === 1 ? Array(4).fill(values[0]) : values));
    };
    const sides = ["top", "right", "bottom", "left"] as const;
    const outsets = sides.map((side) => `${frameShadowOutset[side]}px`);
    const deepest = {
      own: sides.map((side) => frameShadowOutset[side] + 22),
      stretched: sides.map((side) => frameShadowOutset[side] + stretchedSliceInside[side]),
    };
    const seen = rules.map(([, more, rule]) => {
      const kind = more === ".has-stretched-shadow" ? "stretched" : "own";
      const [slices, widths, outset] = parts(rule);
      expect(outset).toEqual(outsets);
      expect(slices.map(Number)).toEqual(deepest[kind]);
      expect(widths).toEqual(deepest[kind].map((value) => `${value}px`));
      return kind;
    });
    expect(seen).toEqual(["own", "stretched"]);
    expect(css).toMatch(/card-outline-soft \{\s*box-shadow:[^;]*0 18px 50px var\(--card-soft-shadow\);/);
  });
});
