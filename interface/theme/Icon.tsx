import { createElement } from "react";
import { iconGlyph } from "../model/catalogue";
import { glyphComponent } from "./glyphs";

/** Draws the line glyph of an icon name; the surrounding control carries the label. */
export function Icon({ name, className }: { name: string; className?: string }) {
  return createElement(glyphComponent(iconGlyph(name)), { className, strokeWidth: 1.8, "aria-hidden": "true" });
}
