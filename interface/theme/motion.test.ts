import { readdirSync, readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";

// Every endless animation of the theme holds while the window is at rest, so a window nobody looks at repaints
// nothing; a new endless animation that is not listed in the at-rest rule fails here.

const themeFolder = new URL("./", import.meta.url);
const stylesheets = readdirSync(themeFolder)
  .filter((name) => name.endsWith(".css"))
  .map((name) => ({ name, text: readFileSync(new URL(name, themeFolder), "utf8").replace(/\/\*[\s\S]*?\*\//g, "") }));

/** The selectors of every rule whose declarations start an animation that never ends. */
function endlessAnimationSelectors(): string[] {
  const selectors: string[] = [];
  for (const { text } of stylesheets) {
    for (const [, selectorList, body] of text.matchAll(/([^{}]+)\{([^{}]*)\}/g)) {
      if (!/animation:[^;]*\binfinite\b/.test(body)) continue;
      for (const selector of selectorList.split(/,(?![^(]*\))/)) selectors.push(selector.trim());
    }
  }
  return selectors;
}

/** The selectors of the rule that pauses animations while the window is at rest. */
function pausedAtRest(): string[] {
  const motion = stylesheets.find(({ name }) => name === "motion.css")!.text;
  const rule = /([^{}]+)\{\s*animation-play-state: paused;\s*\}/.exec(motion);
  if (!rule) throw new Error("no rule pauses animations");
  return rule[1].split(/,(?![^(]*\))/).map((selector) => selector.trim());
}

describe("motion at rest", () => {
  it("finds the endless animations", () => {
    expect(endlessAnimationSelectors()).toEqual(expect.arrayContaining([".companion .moxi", ".icon-group.card-outline-pulse"]));
  });

  it("holds every endless animation while the window is at rest", () => {
    const paused = pausedAtRest();
    for (const selector of endlessAnimationSelectors()) expect(paused).toContain(`.is-window-at-rest ${selector}`);
  });
});
