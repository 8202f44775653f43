import { describe, expect, it } from "vitest";
import type { ChatMessage } from "../model/conversation";
import { normaliseWorkspace } from "../model/workspace";
import type { LocalModelClient } from "../platform/localModel";
import { initialViewState } from "./appState";
import type { AppState } from "./types";
import {
  checkModels,
  checkModelsWhenPopoutOpens,
  chooseModel,
  clearConversation,
  keepConversationSaved,
  sendMessage,
  setChatDraft,
  type ChatStore,
} from "./chat";
import { openLayoutTools } from "./companionPopout";
import { memoryStore } from "./memoryStore";
import { closeAllPopups, closePanel, openPanel } from "./popups";

const windowSize = { width: 1440, height: 900 };

interface Pending<T> {
  resolve(value: T): void;
  reject(error: unknown): void;
}

/** A runtime client whose answers the test gives, one request at a time. */
function fakeClient() {
  const lists: Pending<string[]>[] = [];
  const asks: Array<Pending<string> & { model: string; conversation: readonly ChatMessage[]; tone: string }> = [];
  const client: LocalModelClient = {
    listModels: () => new Promise((resolve, reject) => lists.push({ resolve, reject })),
    ask: (model, conversation, tone) => new Promise((resolve, reject) => asks.push({ resolve, reject, model, conversation, tone })),
  };
  return { client, lists, asks };
}

function testStore(change: (state: AppState) => AppState = (state) => state): ChatStore {
  return memoryStore(change({ workspace: normaliseWorkspace(null, { nowMs: 0, windowSize }), view: initialViewState(windowSize, "") }));
}

const chat = (store: ChatStore) => {
  const { view, workspace } = store.getState();
  return {
    state: view.chat.localModelState,
    status: view.companion.status,
    models: view.chat.localModels,
    selected: workspace.selectedLocalModel,
  };
};
const contents = (store: ChatStore) => store.getState().view.chat.conversation.map((message) => `${message.role}: ${message.content}`);

async function checked(store: ChatStore, fake: ReturnType<typeof fakeClient>, models: string[]) {
  const check = checkModels(store, fake.client);
  fake.lists.at(-1)!.resolve(models);
  await check;
}

/** A store whose model check found `models`, and the client it used. */
async function checkedStore(models = ["qwen2.5:0.5b"]) {
  const store = testStore();
  const fake = fakeClient();
  await checked(store, fake, models);
  return { store, fake };
}

async function typeAndSend(store: ChatStore, fake: ReturnType<typeof fakeClient>, text: string) {
  store.update((state) => setChatDraft(state, text));
  return sendMessage(store, fake.client);
}

describe("the model check", () => {
  it.each([
    [
      "two models, none chosen",
      "",
      ["qwen2.5:0.5b", "llama3.2:1b"],
      { state: "ready", status: "2 Local Models Ready", selected: "qwen2.5:0.5b" },
    ],
    ["one model", "", ["llama3.2:1b"], { state: "ready", status: "1 Local Model Ready", selected: "llama3.2:1b" }],
    [
      "the chosen model still listed",
      "llama3.2:1b",
      ["qwen2.5:0.5b", "llama3.2:1b"],
      { state: "ready", status: "2 Local Models Ready", selected: "llama3.2:1b" },
    ],
    ["the chosen model gone", "mistral:7b", ["qwen2.5:0.5b"], { state: "ready", status: "1 Local Model Ready", selected: "qwen2.5:0.5b" }],
    ["no models", "mistral:7b", [], { state: "unavailable", status: "No Local Models Installed Yet", selected: "" }],
  ])("%s", async (_, chosen, models, outcome) => {
    const store = testStore((state) => chooseModel(state, chosen));
    const fake = fakeClient();
    const check = checkModels(store, fake.client);
    expect(chat(store)).toMatchObject({ state: "checking", status: "Checking For A Local Model…" });
    fake.lists[0].resolve(models);
    await check;
    expect(chat(store)).toEqual({ ...outcome, models });
  });

  it("a failed check empties the list but keeps the chosen model and the conversation", async () => {
    const store = testStore((state) => chooseModel(state, "llama3.2:1b"));
    const fake = fakeClient();
    await checked(store, fake, ["llama3.2:1b"]);
    store.update((state) => ({
      ...state,
      view: { ...state.view, chat: { ...state.view.chat, conversation: [{ role: "user", content: "hi" }] } },
    }));
    const check = checkModels(store, fake.client);
    fake.lists[1].reject(new Error("Local Runtime Error (500)"));
    await check;
    expect(chat(store)).toEqual({ state: "unavailable", status: "Local Runtime Not Found", models: [], selected: "llama3.2:1b" });
    expect(contents(store)).toEqual(["user: hi"]);
  });

  it("only the latest of two overlapping checks counts", async () => {
    const store = testStore();
    const fake = fakeClient();
    const first = checkModels(store, fake.client);
    const second = checkModels(store, fake.client);
    fake.lists[1].resolve(["new:1b"]);
    await second;
    fake.lists[0].resolve(["old:1b", "older:1b"]);
    await first;
    expect(chat(store)).toEqual({ state: "ready", status: "1 Local Model Ready", models: ["new:1b"], selected: "new:1b" });
  });
});

describe("sending", () => {
  it("sends the trimmed text with the conversation and the tone, then adds the reply", async () => {
    const { store, fake } = await checkedStore();
    const sending = typeAndSend(store, fake, "  Plan my day  ");
    expect(chat(store)).toMatchObject({ state: "thinking", status: "Moxi Is Thinking…" });
    expect(store.getState().view.chat.draft).toBe("");
    expect(fake.asks[0]).toMatchObject({ model: "qwen2.5:0.5b", tone: "Warm", conversation: [{ role: "user", content: "Plan my day" }] });
    fake.asks[0].resolve("Start with one task.");
    await sending;
    expect(chat(store)).toMatchObject({ state: "ready", status: "Local Reply Ready" });
    expect(contents(store)).toEqual(["user: Plan my day", "assistant: Start with one task."]);
  });

  it.each([
    ["only spaces", "   ", ["qwen2.5:0.5b"]],
    ["no model to choose", "hello", []],
  ])("does nothing for %s", async (_, text, models) => {
    const { store, fake } = await checkedStore(models);
    const before = store.getState();
    await typeAndSend(store, fake, text);
    expect(fake.asks).toHaveLength(0);
    expect(store.getState().view.chat.conversation).toBe(before.view.chat.conversation);
  });

  it("refuses a second send while thinking", async () => {
    const { store, fake } = await checkedStore();
    const first = typeAndSend(store, fake, "one");
    await typeAndSend(store, fake, "two");
    expect(fake.asks).toHaveLength(1);
    expect(store.getState().view.chat.draft).toBe("two");
    fake.asks[0].resolve("ok");
    await first;
  });

  it("cuts the conversation to its last 30 before asking, and may hold 31 after the reply", async () => {
    const { store, fake } = await checkedStore();
    const earlier = Array.from({ length: 30 }, (_, index): ChatMessage => ({
      role: index % 2 ? "assistant" : "user",
      content: `m${index}`,
    }));
    store.update((state) => ({ ...state, view: { ...state.view, chat: { ...state.view.chat, conversation: earlier } } }));
    const sending = typeAndSend(store, fake, "m30");
    expect(fake.asks[0].conversation.map((message) => message.content)).toEqual([
      ...earlier.slice(1).map((message) => message.content),
      "m30",
    ]);
    fake.asks[0].resolve("r");
    await sending;
    expect(store.getState().view.chat.conversation).toHaveLength(31);
  });

  it.each([
    [new Error("Local Runtime Error (404)"), "Local Runtime Error (404)"],
    [new Error("Local Model Returned No Reply"), "Local Model Returned No Reply"],
    [new SyntaxError("Unexpected end of JSON input"), "Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read"],
    [{}, "Local Moxi Could Not Reply"],
  ])("a failure %o keeps the user's message and shows %j", async (error, status) => {
    const { store, fake } = await checkedStore();
    const sending = typeAndSend(store, fake, "hello");
    fake.asks[0].reject(error);
    await sending;
    expect(chat(store)).toMatchObject({ state: "unavailable", status });
    expect(contents(store)).toEqual(["user: hello"]);
  });
});

describe("answers that come late", () => {
  it("a reply after Clear is dropped, and the chat can send again at once", async () => {
    const { store, fake } = await checkedStore();
    const first = typeAndSend(store, fake, "one");
    store.update(clearConversation);
    expect(chat(store)).toMatchObject({ state: "ready", status: "Local Conversation Cleared From This Device." });
    expect(contents(store)).toEqual([]);

    const second = typeAndSend(store, fake, "two");
    expect(fake.asks).toHaveLength(2);
    fake.asks[0].resolve("late answer to one");
    await first;
    expect(contents(store)).toEqual(["user: two"]);
    expect(chat(store).state).toBe("thinking");
    fake.asks[1].resolve("answer to two");
    await second;
    expect(contents(store)).toEqual(["user: two", "assistant: answer to two"]);
    expect(chat(store)).toMatchObject({ state: "ready", status: "Local Reply Ready" });
  });

  it("a failure after Clear shows nothing", async () => {
    const { store, fake } = await checkedStore();
    const sending = typeAndSend(store, fake, "one");
    store.update(clearConversation);
    fake.asks[0].reject(new Error("Local Runtime Not Found"));
    await sending;
    expect(chat(store)).toMatchObject({ state: "ready", status: "Local Conversation Cleared From This Device." });
  });

  it("Clear outside a send leaves the state as it is", async () => {
    const { store } = await checkedStore([]);
    store.update(clearConversation);
    expect(chat(store)).toMatchObject({ state: "unavailable", status: "Local Conversation Cleared From This Device." });
  });

  it("a check started during a send owns the state; the reply still joins the conversation", async () => {
    const { store, fake } = await checkedStore();
    const sending = typeAndSend(store, fake, "one");
    await checked(store, fake, ["qwen2.5:0.5b", "llama3.2:1b"]);
    expect(chat(store)).toMatchObject({ state: "ready", status: "2 Local Models Ready" });
    fake.asks[0].resolve("answer");
    await sending;
    expect(contents(store)).toEqual(["user: one", "assistant: answer"]);
    expect(chat(store)).toMatchObject({ state: "ready", status: "2 Local Models Ready" });
  });

  it("a send made while a check runs keeps its thinking state when the check ends", async () => {
    const { store, fake } = await checkedStore();
    const check = checkModels(store, fake.client);
    const sending = typeAndSend(store, fake, "one");
    fake.lists[1].resolve(["qwen2.5:0.5b"]);
    await check;
    expect(chat(store)).toMatchObject({ state: "thinking", status: "Moxi Is Thinking…" });
    fake.asks[0].resolve("answer");
    await sending;
    expect(chat(store)).toMatchObject({ state: "ready", status: "Local Reply Ready" });
  });
});

describe("the pop-out and the device store", () => {
  it("opening the pop-out checks for models, also while the pop-out may not be shown; closing keeps the drawer", async () => {
    const store = testStore((state) => ({
      ...state,
      workspace: { ...state.workspace, companionSettings: { ...state.workspace.companionSettings, popoutEnabled: false } },
      view: { ...state.view, companion: { ...state.view.companion, drawerOpen: true } },
    }));
    const fake = fakeClient();
    checkModelsWhenPopoutOpens(store, fake.client);
    store.update((state) => openPanel(state, "companion"));
    store.update((state) => openPanel(state, "companion"));
    expect(fake.lists).toHaveLength(1);
    expect(chat(store).state).toBe("checking");
    store.update(closeAllPopups);
    expect(store.getState().view.companion.drawerOpen).toBe(true);
    store.update((state) => openPanel(closePanel(state, "companion"), "companion"));
    expect(fake.lists).toHaveLength(2);
  });

  it("saves the conversation at start and after each change of it", async () => {
    const store = testStore();
    const fake = fakeClient();
    const writes: string[] = [];
    let refuse = false;
    keepConversationSaved(store, (text) => {
      if (refuse) throw new Error("QuotaExceededError");
      writes.push(text);
    });
    await checked(store, fake, ["qwen2.5:0.5b"]);
    const sending = typeAndSend(store, fake, "hi");
    fake.asks[0].resolve("hello");
    await sending;
    refuse = true;
    store.update(clearConversation);
    expect(writes.map((text) => JSON.parse(text).messages.length)).toEqual([0, 1, 2]);
    expect(JSON.parse(writes[2])).toEqual({
      version: 1,
      messages: [
        { role: "user", content: "hi" },
        { role: "assistant", content: "hello" },
      ],
    });
  });

  it.each<[string, unknown, string]>([
    [
      "full",
      new DOMException("Quota exceeded", "QuotaExceededError"),
      "Device Storage Is Full. This Conversation Is Kept Until Nestglow Closes.",
    ],
    [
      "not permitted",
      new DOMException("The operation is insecure.", "SecurityError"),
      "This Device Refused To Store The Conversation. It Is Kept Until Nestglow Closes.",
    ],
  ])("an exchange the %s device store refuses is kept in memory and the status line says so", async (_case, refusal, status) => {
    const store = testStore();
    const fake = fakeClient();
    let refuse = false;
    keepConversationSaved(store, () => {
      if (refuse) throw refusal;
    });
    await checked(store, fake, ["qwen2.5:0.5b"]);
    refuse = true;
    const sending = typeAndSend(store, fake, "hi");
    expect(chat(store).status).toBe(status);
    fake.asks[0].resolve("hello");
    await sending;
    expect(store.getState().view.chat.conversation.map((message) => message.content)).toEqual(["hi", "hello"]);
    expect(chat(store).status).toBe(status);
    store.update(clearConversation);
    expect(chat(store).status).toBe(status);
  });

  it("lets a refused start-up write go: the store still holds the conversation it was read from", () => {
    const store = testStore();
    keepConversationSaved(store, () => {
      throw new DOMException("Quota exceeded", "QuotaExceededError");
    });
    expect(chat(store).status).toBe("Checking For A Local Model…");
  });

  it("Open Layout Tools opens the Layout tab and says nothing was changed", () => {
    const state = openLayoutTools(testStore().getState());
    expect([state.view.popups.layoutPanel, state.view.layoutPanel.tab, state.view.curatorNote]).toEqual([
      true,
      "layout",
      "Moxi Opened Layout Tools. Nothing Was Changed Automatically.",
    ]);
  });
});
