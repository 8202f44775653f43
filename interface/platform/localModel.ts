// The local model runtime client: the runtime requests read by the client's rules.

import type { ChatMessage } from "../model/conversation";
import { chatMessages, chatReply, modelNames } from "../model/runtimeClient";
import { requestChat, requestModelList } from "./runtime";

export interface LocalModelClient {
  /** The installed models' names; rejects when the runtime cannot be asked or answers badly. */
  listModels(): Promise<string[]>;
  /** The model's trimmed reply to the conversation in the given tone; rejects with the failure's text. */
  ask(model: string, conversation: readonly ChatMessage[], tone: string): Promise<string>;
}

export const localModelClient: LocalModelClient = {
  listModels: async () => modelNames(await requestModelList()),
  ask: async (model, conversation, tone) => chatReply(await requestChat(model, chatMessages(tone, conversation))),
};
