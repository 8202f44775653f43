// @vitest-environment jsdom
import { readFileSync } from "node:fs";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { drawCardGlows, glowingCards } from "./cardGlows";

// The glow circles are drawn once into bitmaps that card-glow.css lays down in place of the live blurred circle.
// A card missing from the list would lose its glow; a bitmap drawn without the blur, the opacity or with the
// colour in the wrong place would change every glow; and a page that cannot draw them must keep the live ones.

interface Fill {
  shadowColor: string;
  shadowBlur: number;
  shadowOffsetX: number;
  globalAlpha: number;
  stops: [number, string][];
  arc: number[];
}

let fills: Fill[];

function fakeContext() {
  let stops: [number, string][] = [];
  let arc: number[] = [];
  const context = {
    shadowColor: "",
    shadowBlur: 0,
    shadowOffsetX: 0,
    globalAlpha: 1,
    fillStyle: null as unknown,
    createRadialGradient: () => {
      stops = [];
      return { addColorStop: (at: number, colour: string) => stops.push([at, colour]) };
    },
    beginPath: () => {},
    arc: (...args: number[]) => {
      arc = args;
    },
    fill: () => {
      const { shadowColor, shadowBlur, shadowOffsetX, globalAlpha } = context;
      fills.push({ shadowColor, shadowBlur, shadowOffsetX, globalAlpha, stops, arc });
    },
  };
  return context;
}

const root = () => document.documentElement;

beforeEach(() => {
  fills = [];
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(() => fakeContext() as unknown as CanvasRenderingContext2D);
  vi.spyOn(HTMLCanvasElement.prototype, "toDataURL").mockImplementation(() => `data:image/png;base64,${fills.at(-1)?.shadowColor}`);
  glowingCards.forEach((id, index) => root().style.setProperty(`--glow-${id}`, `#00000${index}30`));
});

afterEach(() => {
  vi.restoreAllMocks();
  root().removeAttribute("style");
  root().className = "";
});

describe("the cards' glow circles as bitmaps", () => {
  it("covers every card that has a glow circle in the theme", () => {
    const css = readFileSync("interface/theme/card-glow.css", "utf8");
    const themed = [...css.matchAll(/\.icon-group\.group-([\w-]+) \{\s*--card-glow:/g)].map(([, id]) => id);
    expect([...glowingCards].sort()).toEqual(themed.sort());
  });

  it("draws each circle in its own colour, blurred 3 px, at 80 % opacity, from the colour to clear at 68 %", () => {
    expect(drawCardGlows()).toBe(true);
    expect(fills.map((fill) => fill.shadowColor)).toEqual(glowingCards.map((_id, index) => `#00000${index}30`));
    for (const fill of fills) {
      expect(fill).toMatchObject({ shadowBlur: 6, globalAlpha: 0.8 });
      expect(fill.stops).toEqual([
        [0, "rgba(0, 0, 0, 1)"],
        [0.68, "rgba(0, 0, 0, 0)"],
      ]);
      // The 155 px circle lies off the bitmap by exactly the shadow's offset: only its blurred shadow lands on it.
      const [x, y, radius] = fill.arc;
      expect([x + fill.shadowOffsetX, y, radius]).toEqual([77.5, 77.5, 77.5]);
    }
    expect(root().style.getPropertyValue("--card-glow-image-tools")).toBe('url("data:image/png;base64,#00000230")');
    expect(root().classList.contains("glow-images-drawn")).toBe(true);
  });

  it.each([
    ["a colour is missing", () => root().style.removeProperty("--glow-suno")],
    ["the page has no 2D canvas", () => vi.mocked(HTMLCanvasElement.prototype.getContext).mockImplementation(() => null)],
  ])("leaves the live circles alone when %s", (_case, breakIt) => {
    breakIt();
    expect(drawCardGlows()).toBe(false);
    expect(root().style.getPropertyValue("--card-glow-image-focus")).toBe("");
    expect(root().classList.contains("glow-images-drawn")).toBe(false);
  });
});
