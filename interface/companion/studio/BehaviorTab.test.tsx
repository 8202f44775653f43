// @vitest-environment jsdom
import { renderToStaticMarkup } from "react-dom/server";
import { describe, expect, it } from "vitest";
import { presetSettings } from "../../model/companion";
import { normaliseWorkspace } from "../../model/workspace";
import { initialViewState } from "../../state/appState";
import { createAppStore, StoreContext } from "../../state/store";
import { BehaviorTab } from "./BehaviorTab";

const windowSize = { width: 1440, height: 900 };
const store = createAppStore(
  { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") },
  { write: () => {}, timers: { setTimeout: () => 0, clearTimeout: () => {} } },
);

/** The tone list's options as drawn, the selected one marked with a star. */
function toneOptions(tone: string, mature: boolean): string[] {
  const markup = renderToStaticMarkup(
    <StoreContext.Provider value={store}>
      <BehaviorTab settings={{ ...presetSettings("moxi"), tone }} mature={mature} />
    </StoreContext.Provider>,
  );
  const select = new DOMParser().parseFromString(markup, "text/html").querySelector("select")!;
  return [...select.options].map((option) => (option.selected ? `*${option.text}` : option.text));
}

describe("the Behavior tab's tone list", () => {
  it.each<[string, boolean, string[]]>([
    ["Calm", false, ["Warm", "*Calm", "Playful", "Direct"]],
    ["Flirty", true, ["Warm", "Calm", "Playful", "Direct", "Sassy After Dark", "*Flirty", "Raunchy Humor"]],
    ["Flirty", false, ["Warm", "Calm", "Playful", "Direct", "*Flirty"]],
  ])("tone %s with mature %j shows the stored tone selected", (tone, mature, expected) => {
    expect(toneOptions(tone, mature)).toEqual(expected);
  });
});
