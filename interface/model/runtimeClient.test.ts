import { describe, expect, it } from "vitest";
import { chatInstruction, chatReply, failureText, modelNames } from "./runtimeClient";

const ok = (body: unknown) => ({ status: 200, body: typeof body === "string" ? body : JSON.stringify(body) });

describe("the model list", () => {
  it.each([
    ["names in the runtime's order", { models: [{ name: "b:1" }, { name: "a:2" }] }, ["b:1", "a:2"]],
    ["entries without a name dropped", { models: [{ model: "x" }, { name: "" }, { name: 4 }, null, { name: "c" }] }, ["c"]],
    ["a missing list as empty", {}, []],
    ["a list that is not a list as empty", { models: "qwen" }, []],
  ])("maps %s", (_, body, names) => {
    expect(modelNames(ok(body))).toEqual(names);
  });

  it("fails on an error status and on a body that is not JSON", () => {
    expect(() => modelNames({ status: 500, body: "{}" })).toThrow("Local Runtime Error (500)");
    expect(() => modelNames(ok("<html>"))).toThrow(new Error("Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read"));
  });
});

describe("the chat reply", () => {
  it("is the message content, trimmed", () => {
    expect(chatReply(ok({ message: { role: "assistant", content: "\n  Hello there.  \n" } }))).toBe("Hello there.");
  });

  it.each([
    ["white space only", { message: { content: " \n\t " } }],
    ["no message", { done: true }],
    ["content that is not text", { message: { content: ["hi"] } }],
  ])("fails with no reply for %s", (_, body) => {
    expect(() => chatReply(ok(body))).toThrow(new Error("Local Model Returned No Reply"));
  });

  it.each([
    ["cut short", '{"message":{"role":"assistant","content":"Hi"'],
    ["a web page", "<html><body>Bad Gateway</body></html>"],
    ["empty", ""],
  ])("fails with a human description, not the parser's text, for a body that is %s", (_, body) => {
    expect(() => chatReply(ok(body))).toThrow(new Error("Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read"));
  });

  it("fails with the status code on an error status", () => {
    expect(() => chatReply({ status: 404, body: '{"error":"model not found"}' })).toThrow(new Error("Local Runtime Error (404)"));
  });
});

describe("the instruction and the failure texts", () => {
  it("names Moxi in the tone written in lower case", () => {
    expect(chatInstruction("Sassy After Dark")).toBe(
      "You are Moxi, a sassy after dark desktop companion. Be useful, concise, and honest about what you can actually do.",
    );
  });

  it.each([
    [new Error("Local Runtime Not Found"), "Local Runtime Not Found"],
    [new SyntaxError("JSON Parse error: Expected '}'"), "Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read"],
    [new Error("x".repeat(300)), `${"x".repeat(119)}…`],
    [new Error("  "), "Local Moxi Could Not Reply"],
    ["thrown text", "Local Moxi Could Not Reply"],
    [undefined, "Local Moxi Could Not Reply"],
  ])("shows %o as %j", (error, text) => {
    expect(failureText(error)).toBe(text);
  });
});
