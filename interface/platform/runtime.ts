// The line to the local model runtime (Ollama on 127.0.0.1, port 11434). Inside the host both requests go
// through the host's runtime_list_models and runtime_chat, since the runtime refuses requests carrying the
// private origin; in the browser preview the page asks the runtime itself. Either way the answer is the
// runtime's status and body text, read by the caller.
import type { RuntimeAnswer, RuntimeMessage } from "../model/runtimeClient";
import { hasHostBridge, invoke } from "./host";
import { hostRequests } from "./requests";

export const runtimeAddress = "http://127.0.0.1:11434";

/** How long the model list may take before the runtime counts as absent, as in the host. */
export const modelListTimeLimitMs = 4000;

const notFound = "Local Runtime Not Found";
const hostNotFound = "Local Runtime Not Found.";

async function throughHost(answer: Promise<RuntimeAnswer>): Promise<RuntimeAnswer> {
  try {
    return await answer;
  } catch (error) {
    if (error instanceof Error && error.message === hostNotFound) throw new Error(notFound, { cause: error });
    throw error;
  }
}

async function direct(path: string, init: RequestInit): Promise<RuntimeAnswer> {
  try {
    const response = await fetch(runtimeAddress + path, init);
    return { status: response.status, body: await response.text() };
  } catch {
    throw new Error(notFound);
  }
}

/** GET /api/tags. Rejects with "Local Runtime Not Found" when no answer comes. */
export function requestModelList(): Promise<RuntimeAnswer> {
  if (hasHostBridge()) return throughHost(invoke(hostRequests.runtimeListModels));
  return direct("/api/tags", { signal: AbortSignal.timeout(modelListTimeLimitMs) });
}

/** POST /api/chat with the body model, stream (false), messages. Rejects like the model list. */
export function requestChat(model: string, messages: RuntimeMessage[]): Promise<RuntimeAnswer> {
  const body = { model, stream: false as const, messages: messages.map(({ role, content }) => ({ role, content })) };
  if (hasHostBridge()) return throughHost(invoke(hostRequests.runtimeChat, body));
  const headers = { "Content-Type": "application/json" };
  return direct("/api/chat", { method: "POST", headers, body: JSON.stringify(body) });
}
