import { describe, expect, it } from "vitest";
import type { ChatMessage } from "../model/conversation";
import { defaultSunoWorkflow, type SunoWorkflow } from "../model/records";
import { starterDraft } from "../model/sunoDrafts";
import { sunoCopyPacket } from "../model/sunoPacket";
import { normaliseWorkspace } from "../model/workspace";
import type { LocalModelClient } from "../platform/localModel";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import { withWorkspace } from "./change";
import type { ChatStore } from "./chat";
import { memoryStore } from "./memoryStore";
import { closeAllPopups } from "./popups";
import { checkModelsWhenSunoOpens, copySunoPacket, draftSuno, goToSunoStep, openSunoStudio, setInstrumental } from "./suno";

const windowSize = { width: 1440, height: 900 };

function testStore(workflow: Partial<SunoWorkflow> = {}, model = ""): ChatStore {
  const base: AppState = { workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") };
  return memoryStore(withWorkspace(base, { sunoWorkflow: { ...defaultSunoWorkflow(), ...workflow }, selectedLocalModel: model }));
}

/** A runtime client that records what it is asked and answers as the test says. */
function fakeClient(answer: () => Promise<string>) {
  const asks: Array<{ model: string; conversation: readonly ChatMessage[]; tone: string }> = [];
  let lists = 0;
  const client: LocalModelClient = {
    listModels: async () => {
      lists += 1;
      return [];
    },
    ask: (model, conversation, tone) => {
      asks.push({ model, conversation, tone });
      return answer();
    },
  };
  return { client, asks, lists: () => lists };
}

const sunoStudio = (store: ChatStore) => {
  const { view, workspace } = store.getState();
  return { step: view.suno.step, status: view.suno.status, busy: view.suno.busy, workflow: workspace.sunoWorkflow };
};

describe("drafting", () => {
  it("with a selected model: asks it with the project and its own tone, and the reply replaces the field", async () => {
    const store = testStore({ style: "typed by hand", lyrics: "la" }, "llama3");
    const fake = fakeClient(async () => "glassy pads, brushed drums");
    const draft = draftSuno(store, fake.client, "style");
    expect(sunoStudio(store).busy).toBe(true);
    await draft;
    expect(fake.asks).toHaveLength(1);
    expect(fake.asks[0].model).toBe("llama3");
    expect(fake.asks[0].tone).toBe("Original Music Workflow Assistant");
    expect(fake.asks[0].conversation[0].content).toContain(
      `Project:\n${sunoCopyPacket({ ...defaultSunoWorkflow(), style: "typed by hand", lyrics: "la" })}`,
    );
    expect(sunoStudio(store)).toMatchObject({
      busy: false,
      status: "Drafted Style With Your Local Model. Review Before Copying.",
      workflow: { style: "glassy pads, brushed drums" },
    });
    expect(store.getState().view.companion.status).toBe(initialViewState(windowSize, "").companion.status);
  });

  it("without a model: the starter template, without asking", async () => {
    const store = testStore({ title: "Harbour", lyrics: "my own words" });
    const fake = fakeClient(async () => "unused");
    await draftSuno(store, fake.client, "lyrics");
    expect(fake.asks).toHaveLength(0);
    expect(sunoStudio(store)).toMatchObject({
      busy: false,
      status: "Created A Local Lyrics Starter Draft. Add A Local Model In Moxi For AI Drafting.",
      workflow: { lyrics: starterDraft("lyrics", { ...defaultSunoWorkflow(), title: "Harbour" }) },
    });
  });

  it("a model that cannot answer gives the starter template with its own status", async () => {
    const store = testStore({ style: "folk", lyrics: "la" }, "llama3");
    await draftSuno(store, fakeClient(async () => Promise.reject(new Error("Local Runtime Not Found"))).client, "exclude");
    expect(sunoStudio(store)).toMatchObject({
      busy: false,
      status: "Local Model Was Unavailable, So Nestglow Created A Local Starter Draft.",
      workflow: { excludeStyles: starterDraft("exclude", defaultSunoWorkflow()) },
    });
  });

  it.each<[string, Partial<SunoWorkflow>, "lyrics" | "exclude", string, string]>([
    [
      "locked exclusions",
      { style: "folk" },
      "exclude",
      "exclude",
      "Finish Style And Lyrics First, Or Select Instrumental To Unlock Exclude Styles.",
    ],
    [
      "lyrics of an instrumental project",
      { instrumental: true },
      "lyrics",
      "style",
      "Instrumental Is Selected, So The Lyrics Step Is Not Part Of This Workflow.",
    ],
  ])("%s: refused without a request, the field untouched", async (_name, workflow, kind, step, status) => {
    const store = testStore(workflow, "llama3");
    const fake = fakeClient(async () => "draft");
    await draftSuno(store, fake.client, kind);
    expect(fake.asks).toHaveLength(0);
    expect(sunoStudio(store)).toMatchObject({ step, status, busy: false, workflow: { ...defaultSunoWorkflow(), ...workflow } });
  });

  it("a second draft while the studio is busy does nothing", async () => {
    const store = testStore({}, "llama3");
    let finish: (text: string) => void = () => {};
    const fake = fakeClient(() => new Promise((resolve) => (finish = resolve)));
    const first = draftSuno(store, fake.client, "lyrics");
    await draftSuno(store, fake.client, "style");
    expect(fake.asks).toHaveLength(1);
    finish("verse");
    await first;
    expect(sunoStudio(store).workflow).toMatchObject({ lyrics: "verse", style: "" });
  });
});

describe("instrumental switch and steps", () => {
  it("turning instrumental on leaves the lyrics step and keeps the lyrics; off says so", () => {
    const store = testStore({ lyrics: "kept" });
    store.update((state) => goToSunoStep(state, "lyrics"));
    store.update((state) => setInstrumental(state, true));
    expect(sunoStudio(store)).toMatchObject({
      step: "style",
      status: "Instrumental Selected. Style Can Now Unlock Exclude Styles Without Lyrics.",
      workflow: { instrumental: true, lyrics: "kept" },
    });
    store.update((state) => setInstrumental(state, false));
    expect(sunoStudio(store)).toMatchObject({
      step: "style",
      status: "Vocal Workflow Selected. Add Lyrics And Style Before Exclude Styles.",
    });
    store.update((state) => goToSunoStep(state, "lyrics"));
    expect(sunoStudio(store).step).toBe("lyrics");
  });

  it("opening runs the model check each time the panel opens, and keeps the step after a close", () => {
    const store = testStore({ instrumental: true });
    const fake = fakeClient(async () => "");
    checkModelsWhenSunoOpens(store, fake.client);
    store.update((state) => openSunoStudio(state, "lyrics"));
    expect(sunoStudio(store).step).toBe("style");
    store.update((state) => openSunoStudio(state, "controls"));
    expect(fake.lists()).toBe(1);
    store.update(closeAllPopups);
    store.update((state) => openSunoStudio(state, state.view.suno.step));
    expect(fake.lists()).toBe(2);
    expect(sunoStudio(store).step).toBe("controls");
  });
});

describe("copy", () => {
  it.each<[string, () => Promise<void>, string]>([
    ["the clipboard takes the packet", async () => {}, "Workflow Copied. Paste It Into Suno’s Custom Create Fields."],
    [
      "the clipboard refuses",
      async () => Promise.reject(new Error("denied")),
      "Clipboard Access Was Blocked. Select The Text In Each Card And Copy It Manually.",
    ],
  ])("%s", async (_name, outcome, status) => {
    const store = testStore({ title: "Harbour" });
    const written: string[] = [];
    await copySunoPacket(store, (text) => {
      written.push(text);
      return outcome();
    });
    expect(written).toEqual([sunoCopyPacket({ ...defaultSunoWorkflow(), title: "Harbour" })]);
    expect(sunoStudio(store).status).toBe(status);
  });
});
