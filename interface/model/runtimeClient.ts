// The rules of the local model runtime client: what the model list and chat answers mean, the
// chat instruction, and the texts its failures show in the companion status line.

import type { ChatMessage } from "./conversation";
import { isRecord } from "./storedValues";

/** A message as the runtime's chat request carries it. */
export interface RuntimeMessage {
  role: "system" | "user" | "assistant";
  content: string;
}

/** The runtime's answer: its HTTP status and body text. */
export interface RuntimeAnswer {
  status: number;
  body: string;
}

export const RUNTIME_FAILURES = {
  notFound: "Local Runtime Not Found",
  status: (status: number) => `Local Runtime Error (${status})`,
  noReply: "Local Model Returned No Reply",
  undescribed: "Local Moxi Could Not Reply",
  unreadable: "Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read",
} as const;

/** The answer's parsed body; fails with the error status, or with the unreadable answer's own text when the body is not JSON. */
function successBody(answer: RuntimeAnswer): unknown {
  if (answer.status < 200 || answer.status > 299) throw new Error(RUNTIME_FAILURES.status(answer.status));
  try {
    return JSON.parse(answer.body);
  } catch {
    throw new Error(RUNTIME_FAILURES.unreadable);
  }
}

/** The names of the listed models in the runtime's order; entries without a name are left out. */
export function modelNames(answer: RuntimeAnswer): string[] {
  const body = successBody(answer);
  const models = isRecord(body) && Array.isArray(body.models) ? body.models : [];
  return models.flatMap((model) => (isRecord(model) && typeof model.name === "string" && model.name !== "" ? [model.name] : []));
}

/** The system instruction: always Moxi, in the given tone written in lower case. */
export function chatInstruction(tone: string): string {
  return `You are Moxi, a ${tone.toLowerCase()} desktop companion. Be useful, concise, and honest about what you can actually do.`;
}

/** What a chat request sends: the instruction first, then the conversation unchanged. */
export function chatMessages(tone: string, conversation: readonly ChatMessage[]): RuntimeMessage[] {
  return [{ role: "system", content: chatInstruction(tone) }, ...conversation.map(({ role, content }) => ({ role, content }))];
}

/** The model's reply, trimmed; fails when the answer holds none. */
export function chatReply(answer: RuntimeAnswer): string {
  const body = successBody(answer);
  const message = isRecord(body) ? body.message : undefined;
  const content = isRecord(message) && typeof message.content === "string" ? message.content.trim() : "";
  if (content === "") throw new Error(RUNTIME_FAILURES.noReply);
  return content;
}

/** How long a failure's own description may be in the status line. */
const LONGEST_DESCRIPTION = 120;

/**
 * The status line for a failed chat request: the first line of the failure's own description, else a
 * general one. A parser's error describes the text it read, not what went wrong for the user, so it
 * shows as an answer that could not be read.
 */
export function failureText(error: unknown): string {
  if (error instanceof SyntaxError) return RUNTIME_FAILURES.unreadable;
  const description = error instanceof Error ? (error.message.trim().split("\n")[0] ?? "").trim() : "";
  if (description === "") return RUNTIME_FAILURES.undescribed;
  return description.length > LONGEST_DESCRIPTION ? `${description.slice(0, LONGEST_DESCRIPTION - 1)}…` : description;
}
