import { describe, expect, it } from "vitest";
import { normaliseWorkspace } from "../model/workspace";
import { initialViewState } from "./appState";
import { CURATOR_NOTE_FIRST } from "./workspaceNotes";
import { SAVED_NOTE, saveWorkspaceNow } from "./saveWorkspace";
import { createAppStore } from "./store";

const windowSize = { width: 1440, height: 900 };
const noTimers = { setTimeout: () => 0, clearTimeout: () => undefined };

function storeWith(write: (text: string) => void) {
  return createAppStore(
    { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") },
    { write, timers: noTimers },
  );
}

describe("saving the workspace now", () => {
  it("writes the record, says so in the status line and leaves the saved note", () => {
    const writes: string[] = [];
    const store = storeWith((text) => writes.push(text));
    expect(saveWorkspaceNow(store)).toBe(true);
    expect(writes).toHaveLength(1);
    expect(store.getState().view).toMatchObject({ workspaceStatus: "Saved Locally Just Now", curatorNote: SAVED_NOTE });
  });

  it("a refused write reports the refusal and leaves the note as it was", () => {
    const store = storeWith(() => {
      throw new Error("full");
    });
    expect(saveWorkspaceNow(store)).toBe(false);
    expect(store.getState().view).toMatchObject({
      workspaceStatus: "Autosave Needs Browser Storage Permission",
      curatorNote: CURATOR_NOTE_FIRST,
    });
  });
});
