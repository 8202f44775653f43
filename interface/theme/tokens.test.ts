import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";

// The theme draws with the tokens of tokens.css: a custom property read but never set, a stylesheet left out of
// index.css or a literal colour outside the token file would each change a look without any other test noticing.

const themeDir = new URL("./", import.meta.url);
const stylesheets = readdirSync(themeDir).filter((name) => name.endsWith(".css"));
const read = (name: string) => readFileSync(new URL(name, themeDir), "utf8").replace(/\/\*[\s\S]*?\*\//g, "");

/** Custom properties the views set as style values on their elements. */
const SET_BY_VIEWS = [
  "--accent-color",
  "--card-color",
  "--card-tab-color",
  "--card-ui-scale",
  "--companion-scale",
  "--frame-shadow-image",
  "--grid-x",
  "--grid-y",
  "--icon-columns",
  "--layout-zoom",
  "--panel-tab-color",
  "--tab-color",
];

describe("theme tokens", () => {
  it("every custom property the theme reads is set by the theme or by a view", () => {
    const declared = new Set<string>(SET_BY_VIEWS);
    const read_ = new Map<string, string>();
    for (const name of stylesheets) {
      const css = read(name);
      for (const [, property] of css.matchAll(/(?:^|[;{\s])(--[\w-]+)\s*:/g)) declared.add(property);
      for (const [, property] of css.matchAll(/@property\s+(--[\w-]+)/g)) declared.add(property);
      for (const [, property] of css.matchAll(/var\(\s*(--[\w-]+)/g)) if (!read_.has(property)) read_.set(property, name);
    }
    const unset = [...read_].filter(([property]) => !declared.has(property)).map(([property, file]) => `${property} (${file})`);
    expect(unset).toEqual([]);
  });

  it("index.css imports every stylesheet of the theme once", () => {
    const imports = [...read("index.css").matchAll(/@import\s+"\.\/([^"]+)"/g)].map(([, file]) => file);
    expect(new Set(imports).size).toBe(imports.length);
    expect([...imports].sort()).toEqual(stylesheets.filter((name) => name !== "index.css").sort());
  });

  it("no literal colour stands outside tokens.css", () => {
    const script = new URL("../../scripts/count-colours.mjs", import.meta.url);
    const counts = JSON.parse(execFileSync(process.execPath, [script.pathname, "--json"], { encoding: "utf8" }));
    expect(counts.inside).toBeGreaterThan(0);
    expect(Object.entries(counts.perFile).filter(([file, count]) => file !== "tokens.css" && count !== 0)).toEqual([]);
  });
});
