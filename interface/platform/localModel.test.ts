import { afterEach, expect, it, vi } from "vitest";
import { localModelClient } from "./localModel";

afterEach(() => vi.unstubAllGlobals());

it("sends the chat body byte for byte: model, stream false, the instruction first, then the conversation", async () => {
  const sent: RequestInit[] = [];
  vi.stubGlobal("window", {});
  vi.stubGlobal("fetch", async (_url: string, init: RequestInit) => {
    sent.push(init);
    return new Response('{"message":{"role":"assistant","content":" Sure. "}}', { status: 200 });
  });
  const conversation = [
    { role: "user" as const, content: "Plan my “deep work” block…" },
    { role: "assistant" as const, content: "Start with 25 minutes." },
    { role: "user" as const, content: "And then?" },
  ];
  expect(await localModelClient.ask("qwen2.5:0.5b", conversation, "Playful")).toBe("Sure.");
  expect(sent[0].body).toBe(
    '{"model":"qwen2.5:0.5b","stream":false,"messages":[' +
      '{"role":"system","content":"You are Moxi, a playful desktop companion. Be useful, concise, and honest about what you can actually do."},' +
      '{"role":"user","content":"Plan my “deep work” block…"},' +
      '{"role":"assistant","content":"Start with 25 minutes."},' +
      '{"role":"user","content":"And then?"}]}',
  );
});

it("lists the models the runtime names", async () => {
  vi.stubGlobal("window", {});
  vi.stubGlobal("fetch", async () => new Response('{"models":[{"name":"llama3.2:1b"},{"model":"nameless"}]}', { status: 200 }));
  expect(await localModelClient.listModels()).toEqual(["llama3.2:1b"]);
});
