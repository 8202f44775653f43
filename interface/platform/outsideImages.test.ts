import { afterEach, describe, expect, it, vi } from "vitest";
import { OBSIDIAN_IMAGE_SRC } from "../model/catalogue";
import { imageSource } from "./outsideImages";

describe("imageSource", () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("keeps every address in the browser preview", () => {
    vi.stubGlobal("window", {});
    expect(imageSource(OBSIDIAN_IMAGE_SRC)).toBe(OBSIDIAN_IMAGE_SRC);
    expect(imageSource("https://example.org/a.png")).toBe("https://example.org/a.png");
  });

  it("loads the Obsidian image from the host's kept copy inside the host, other addresses as they are", () => {
    vi.stubGlobal("window", { __NESTGLOW__: { invoke: async () => null, listen: () => () => {} } });
    expect(imageSource(OBSIDIAN_IMAGE_SRC)).toBe("/outside-images/obsidian");
    expect(imageSource("https://example.org/a.png")).toBe("https://example.org/a.png");
  });
});
