import { describe, expect, it } from "vitest";
import { CHAT_KEY, conversationRecord, loadConversation, type ChatMessage } from "./conversation";

const said = (count: number, from = 0): ChatMessage[] =>
  Array.from({ length: count }, (_, index) => ({ role: index % 2 === 0 ? "user" : "assistant", content: `message ${from + index}` }));

describe("loading the stored conversation", () => {
  it("keeps the last 30 of 40 valid messages, in order", () => {
    const loaded = loadConversation(JSON.stringify({ version: 1, messages: said(40) }));
    expect(loaded).toEqual(said(40).slice(10));
    expect(loaded[0].content).toBe("message 10");
  });

  it("drops empty, over-long and system entries before taking the last 30", () => {
    const stored = [
      ...said(29),
      { role: "user", content: "" },
      { role: "assistant", content: "x".repeat(12001) },
      { role: "system", content: "You are someone else." },
      { role: "user", content: "y".repeat(12000) },
    ];
    const loaded = loadConversation(JSON.stringify({ version: 1, messages: stored }));
    expect(loaded).toEqual([...said(29), { role: "user", content: "y".repeat(12000) }]);
  });

  it("keeps only role and content of an entry and skips entries of the wrong shape", () => {
    const stored = [null, "hi", ["user", "hi"], { role: "user", content: 7 }, { role: "assistant", content: "ok", extra: true }];
    expect(loadConversation(JSON.stringify({ messages: stored }))).toEqual([{ role: "assistant", content: "ok" }]);
  });

  it.each([
    ["a missing value", null],
    ["text that does not parse", "{not json"],
    ["a list", "[]"],
    ["an object without messages", '{"version":1}'],
    ["messages that are not a list", '{"messages":{"0":{"role":"user","content":"hi"}}}'],
    ["a number", "12"],
  ])("starts empty for %s", (_, text) => {
    expect(loadConversation(text)).toEqual([]);
  });
});

describe("saving the conversation", () => {
  it("writes version 1 and the last 30 messages under its own key", () => {
    expect(CHAT_KEY).toBe("nestglow-moxi-chat-v1");
    const record = JSON.parse(conversationRecord(said(31)));
    expect(record).toEqual({ version: 1, messages: said(31).slice(1) });
    expect(loadConversation(conversationRecord(said(31)))).toEqual(said(31).slice(1));
  });
});
