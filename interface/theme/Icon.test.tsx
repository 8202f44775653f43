import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { Icon } from "./Icon";

describe("Icon", () => {
  it("draws the glyph with a 1.8 stroke, hidden from assistive technology", () => {
    const markup = renderToStaticMarkup(<Icon name="stickyNote" className="card-glyph" />);
    expect(markup).toMatch(/^<svg /);
    expect(markup).toContain('stroke-width="1.8"');
    expect(markup).toContain('aria-hidden="true"');
    expect(markup).toContain("card-glyph");
  });

  it("draws an unknown icon name as sparkles", () => {
    expect(renderToStaticMarkup(<Icon name="no-such-icon" />)).toBe(renderToStaticMarkup(<Icon name="sparkles" />));
  });

  it("draws different names with different glyphs", () => {
    expect(renderToStaticMarkup(<Icon name="plug" />)).not.toBe(renderToStaticMarkup(<Icon name="globe" />));
  });
});
