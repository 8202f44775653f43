// The companion's conversation and its record in the device store: the last 30 messages, each a
// user or assistant text of 1 to 12000 characters.

import { isRecord } from "./storedValues";

export interface ChatMessage {
  role: "user" | "assistant";
  content: string;
}

export const CHAT_KEY = "nestglow-moxi-chat-v1";

/** How many messages are kept, stored and sent. */
export const KEPT_MESSAGES = 30;

/** The longest stored message that is read back, in UTF-16 code units. */
export const LONGEST_STORED_MESSAGE = 12000;

function isStoredMessage(value: unknown): value is ChatMessage {
  return (
    isRecord(value) &&
    (value.role === "user" || value.role === "assistant") &&
    typeof value.content === "string" &&
    value.content.length >= 1 &&
    value.content.length <= LONGEST_STORED_MESSAGE
  );
}

export function lastMessages(messages: readonly ChatMessage[]): ChatMessage[] {
  return messages.slice(-KEPT_MESSAGES);
}

/**
 * The stored conversation: the valid entries in order, then the last 30 of them. A missing,
 * unreadable or wrongly shaped record starts an empty conversation.
 */
export function loadConversation(text: string | null): ChatMessage[] {
  let record: unknown;
  try {
    record = JSON.parse(text ?? "{}");
  } catch {
    return [];
  }
  if (!isRecord(record) || !Array.isArray(record.messages)) return [];
  return lastMessages(record.messages.filter(isStoredMessage).map(({ role, content }) => ({ role, content })));
}

/** The record's text: version 1 and the conversation's last 30 messages. */
export function conversationRecord(messages: readonly ChatMessage[]): string {
  return JSON.stringify({ version: 1, messages: lastMessages(messages).map(({ role, content }) => ({ role, content })) });
}
