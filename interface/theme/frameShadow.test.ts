// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { frameShadowImage, frameShadowOutset } from "./frameShadow";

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
    expect(frameShadowImage(304, 252)).toBe("data:image/png;base64,404x352");
    const fills = calls.filter((call) => call.op === "fill");
    const shapes = calls.filter((call) => call.op === "roundRect");
    expect(fills).toHaveLength(2);
    expect(fills[0].state).toMatchObject({ shadowColor: "#00000024", shadowBlur: 50, shadowOffsetY: 18, composite: "source-over" });
    // The shape lies off the bitmap by exactly the shadow's sideways offset, so only the shadow lands on it.
    const [x, y, w, h, radius] = shapes[0].args as number[];
    expect([x + fills[0].state.shadowOffsetX, y, w, h, radius]).toEqual([50, 32, 304, 252, 22]);
    expect(x + w).toBeLessThan(0);
    expect(fills[1].state.composite).toBe("destination-out");
    expect(shapes[1].args).toEqual([50, 32, 304, 252, 22]);
  });

  it.each([
    ["a card narrower and lower than the smallest card", 40, 30, "176x172"],
    ["a collapsed card", 228, 64, "328x172"],
  ])("grows %s to the card's minimum size", (_case, width, height, bitmap) => {
    frameShadowImage(width, height);
    expect(sizes).toEqual([bitmap]);
  });

  it("draws each size and colour once", () => {
    frameShadowImage(152, 180);
    frameShadowImage(152, 180);
    document.documentElement.style.setProperty("--card-soft-shadow", "#00000030");
    frameShadowImage(152, 180);
    frameShadowImage(228, 180);
    expect(sizes).toEqual(["252x280", "252x280", "328x280"]);
  });

  it("gives no bitmap where the page has no 2D canvas or the theme no colour, so the box shadow stays", () => {
    vi.mocked(HTMLCanvasElement.prototype.getContext).mockImplementation(() => null);
    expect(frameShadowImage(100, 200)).toBeNull();
    vi.restoreAllMocks();
    document.documentElement.style.removeProperty("--card-soft-shadow");
    expect(frameShadowImage(101, 200)).toBeNull();
  });

  it("is laid around the card where the box shadow falls: outsets as far as it reaches, slices 22 px deeper", () => {
    const css = readFileSync("interface/theme/card-looks.css", "utf8");
    const rule = /border-image:\s*var\(--frame-shadow-image\)\s*([^;]+);/.exec(css);
    expect(rule).not.toBeNull();
    const [slices, widths, outsets] = rule![1]
      .replace(/\s*stretch$/, "")
      .split("/")
      .map((part) => part.trim());
    const { top, right, bottom, left } = frameShadowOutset;
    expect(outsets).toBe(`${top}px ${right}px ${bottom}px ${left}px`);
    expect(slices).toBe([top, right, bottom, left].map((side) => side + 22).join(" "));
    expect(widths).toBe([top, right, bottom, left].map((side) => `${side + 22}px`).join(" "));
    expect(css).toMatch(/card-outline-soft \{\s*box-shadow:[^;]*0 18px 50px var\(--card-soft-shadow\);/);
  });
});
