// The companion chat: the model check, choosing a model, sending and clearing. The runtime client
// is handed in, so the same operations run against the real runtime and against a stand-in.
//
// Answers that arrive late: a model check's result counts only while no later check has started.
// A reply to a send made before the last Clear is dropped. A model check or a Clear that starts
// while a send waits takes the chat state and status line over: the reply is still added to the
// conversation when it comes (unless a Clear came first), but leaves the state and status line
// as they are, and a failure of that send shows nothing. A send made while a check runs keeps the
// state and status line for its reply; the check only brings the model list. Closing the pop-out
// cancels nothing: the reply lands in the conversation and shows when the pop-out opens again
// (whose model check then owns the state and status line).

import { companionName } from "../model/topBarEntries";
import type { PanelId } from "../model/catalogue";
import { conversationRecord, lastMessages, type ChatMessage } from "../model/conversation";
import { defaultCompanionSettings } from "../model/records";
import { failureText, RUNTIME_FAILURES } from "../model/runtimeClient";
import { storeRefusalOf } from "../model/storeRefusal";
import type { LocalModelClient } from "../platform/localModel";
import { withView, withWorkspace } from "./change";
import { COMPANION_STATUS_FIRST, setCompanionStatus } from "./companionPopout";
import type { AppState, ChatRequests, ChatView, LocalModelState } from "./types";

export interface ChatStore {
  getState(): AppState;
  update(change: (state: AppState) => AppState): void;
  subscribe(listener: () => void): () => void;
}

export const CHAT_STATUS = {
  noModels: "No Local Models Installed Yet",
  replyReady: "Local Reply Ready",
  cleared: "Local Conversation Cleared From This Device.",
  notStoredFull: "Device Storage Is Full. This Conversation Is Kept Until Nestglow Closes.",
  notStored: "This Device Refused To Store The Conversation. It Is Kept Until Nestglow Closes.",
  modelsReady: (count: number) => `${count} Local Model${count === 1 ? "" : "s"} Ready`,
  thinking: (name: string) => `${name} Is Thinking…`,
} as const;

export const noChatRequests: ChatRequests = { checks: 0, sends: 0, awaiting: null, sendsBeforeClear: 0 };

export const initialChatView: ChatView = {
  localModelState: "idle",
  localModels: [],
  conversation: [],
  draft: "",
  requests: noChatRequests,
};

function withChat(state: AppState, change: Partial<ChatView>): AppState {
  return withView(state, { chat: { ...state.view.chat, ...change } });
}

/** The chat state and the companion status line together, with some request counts changed. */
function setChat(state: AppState, localModelState: LocalModelState, status: string, requests?: Partial<ChatRequests>): AppState {
  const current = state.view.chat.requests;
  return setCompanionStatus(withChat(state, { localModelState, requests: requests ? { ...current, ...requests } : current }), status);
}

/** The tone the chat instruction names; a stored companion without a tone text speaks in the default one. */
function companionTone(state: AppState): string {
  const tone = (state.workspace.companionSettings as { tone?: unknown } | null)?.tone;
  return typeof tone === "string" ? tone : defaultCompanionSettings().tone;
}

/** Asks the runtime for its models and settles the selected one. */
export async function checkModels(store: ChatStore, client: LocalModelClient): Promise<void> {
  let check = 0;
  store.update((state) => {
    check = state.view.chat.requests.checks + 1;
    return setChat(state, "checking", COMPANION_STATUS_FIRST, { checks: check, awaiting: null });
  });
  let models: string[] | null = null;
  try {
    models = await client.listModels();
  } catch {
    models = null;
  }
  store.update((state) => (state.view.chat.requests.checks === check ? settleModels(state, models) : state));
}

/**
 * The end of a model check: the listed names, or none when the runtime could not be asked. A send
 * made while the check ran keeps the chat state and status line for its reply.
 */
export function settleModels(state: AppState, models: readonly string[] | null): AppState {
  const sending = state.view.chat.requests.awaiting !== null;
  if (models === null) {
    const emptied = withChat(state, { localModels: [] });
    return sending ? emptied : setChat(emptied, "unavailable", RUNTIME_FAILURES.notFound);
  }
  const selected = state.workspace.selectedLocalModel;
  const selectedLocalModel = models.includes(selected) ? selected : (models[0] ?? "");
  const listed = withChat(withWorkspace(state, { selectedLocalModel }), { localModels: models });
  if (sending) return listed;
  return models.length > 0
    ? setChat(listed, "ready", CHAT_STATUS.modelsReady(models.length))
    : setChat(listed, "unavailable", CHAT_STATUS.noModels);
}

export function chooseModel(state: AppState, selectedLocalModel: string): AppState {
  return state.workspace.selectedLocalModel === selectedLocalModel ? state : withWorkspace(state, { selectedLocalModel });
}

export function setChatDraft(state: AppState, draft: string): AppState {
  return state.view.chat.draft === draft ? state : withChat(state, { draft });
}

/** Whether the message field would send now. */
export function canSend(state: AppState): boolean {
  const { chat } = state.view;
  return chat.draft.trim() !== "" && state.workspace.selectedLocalModel !== "" && chat.localModelState !== "thinking";
}

/** Sends the message field's text to the selected model and adds the reply. */
export async function sendMessage(store: ChatStore, client: LocalModelClient): Promise<void> {
  const state = store.getState();
  if (!canSend(state)) return;
  const { chat } = state.view;
  const send = chat.requests.sends + 1;
  const conversation = lastMessages([...chat.conversation, { role: "user", content: chat.draft.trim() }]);
  const model = state.workspace.selectedLocalModel;
  store.update((current) =>
    withChat(
      setChat(current, "thinking", CHAT_STATUS.thinking(companionName(current.workspace.companionSettings)), {
        sends: send,
        awaiting: send,
      }),
      {
        conversation,
        draft: "",
      },
    ),
  );
  try {
    const reply = await client.ask(model, conversation, companionTone(state));
    store.update((current) => replyArrived(current, send, reply));
  } catch (error) {
    store.update((current) => sendFailed(current, send, failureText(error)));
  }
}

export function replyArrived(state: AppState, send: number, reply: string): AppState {
  const { requests, conversation } = state.view.chat;
  if (send <= requests.sendsBeforeClear) return state;
  const answered = withChat(state, { conversation: [...conversation, { role: "assistant", content: reply }] });
  return requests.awaiting === send ? setChat(answered, "ready", CHAT_STATUS.replyReady, { awaiting: null }) : answered;
}

export function sendFailed(state: AppState, send: number, text: string): AppState {
  return state.view.chat.requests.awaiting === send ? setChat(state, "unavailable", text, { awaiting: null }) : state;
}

/**
 * Empties the conversation. A send still waiting no longer holds the chat: its reply will be
 * dropped, and the state leaves `thinking` for `ready`, since the model list still stands.
 */
export function clearConversation(state: AppState): AppState {
  const { localModelState, requests } = state.view.chat;
  const nextState = localModelState === "thinking" ? "ready" : localModelState;
  const cleared = withChat(state, { conversation: [] });
  return setChat(cleared, nextState, CHAT_STATUS.cleared, { awaiting: null, sendsBeforeClear: requests.sends });
}

/** Starts a model check whenever the panel opens, from wherever it is opened. */
export function checkModelsWhenPanelOpens(store: ChatStore, client: LocalModelClient, panel: PanelId): () => void {
  let open = store.getState().view.panels[panel];
  return store.subscribe(() => {
    const opened = store.getState().view.panels[panel] && !open;
    open = store.getState().view.panels[panel];
    if (opened) void checkModels(store, client);
  });
}

/** The pop-out checks whenever it opens, also while the companion does not allow it to be shown. */
export function checkModelsWhenPopoutOpens(store: ChatStore, client: LocalModelClient): () => void {
  return checkModelsWhenPanelOpens(store, client, "companion");
}

/**
 * Writes the conversation record now and after every change of the conversation. When the device
 * store refuses a changed conversation, the companion status line says it is kept only until the
 * program closes; a refusal of the start-up write is let go, since the store still holds what was read.
 */
export function keepConversationSaved(store: ChatStore, write: (text: string) => void): () => void {
  let saved: readonly ChatMessage[] | null = null;
  const save = () => {
    const { conversation } = store.getState().view.chat;
    if (conversation === saved) return;
    const changed = saved !== null;
    saved = conversation;
    try {
      write(conversationRecord(conversation));
    } catch (error) {
      if (!changed) return;
      const text = storeRefusalOf(error) === "full" ? CHAT_STATUS.notStoredFull : CHAT_STATUS.notStored;
      store.update((state) => setCompanionStatus(state, text));
    }
  };
  save();
  return store.subscribe(save);
}
