import { describe, expect, it } from "vitest";
import { Sparkles } from "lucide-react";
import { ICON_GLYPHS } from "../model/catalogue";
import { GLYPH_COMPONENTS, glyphComponent } from "./glyphs";

describe("glyph components", () => {
  it("draws every glyph the icon names use", () => {
    const glyphs = new Set(Object.values(ICON_GLYPHS));
    expect(glyphs.size).toBe(57);
    for (const glyph of glyphs) {
      expect(Object.hasOwn(GLYPH_COMPONENTS, glyph), glyph).toBe(true);
      expect(GLYPH_COMPONENTS[glyph], glyph).toBeTruthy();
    }
  });

  it("keeps the components distinct, one per glyph", () => {
    const components = Object.values(GLYPH_COMPONENTS);
    expect(new Set(components).size).toBe(components.length);
  });

  it.each(["", "constructor", "music", "settings"])("draws %j as sparkles", (glyph) => {
    expect(glyphComponent(glyph)).toBe(Sparkles);
  });
});
