import { afterEach, describe, expect, it, vi } from "vitest";
import { requestChat, requestModelList, runtimeAddress } from "./runtime";

const messages = [
  { role: "system" as const, content: "You are Moxi, a warm desktop companion." },
  { role: "user" as const, content: "Plan my “deep work” block…" },
];
const chatBody =
  '{"model":"qwen2.5:0.5b","stream":false,"messages":[' +
  '{"role":"system","content":"You are Moxi, a warm desktop companion."},' +
  '{"role":"user","content":"Plan my “deep work” block…"}]}';

function withHost(invoke: (name: string, args: Record<string, unknown>) => Promise<unknown>) {
  const calls: Array<[string, Record<string, unknown>]> = [];
  vi.stubGlobal("window", {
    __NESTGLOW__: {
      invoke: (name: string, args: Record<string, unknown>) => {
        calls.push([name, args]);
        return invoke(name, args);
      },
      listen: () => () => {},
    },
  });
  return calls;
}

function withFetch(answer: (url: string, init: RequestInit) => Promise<Response>) {
  const calls: Array<[string, RequestInit]> = [];
  vi.stubGlobal("window", {});
  vi.stubGlobal("fetch", (url: string, init: RequestInit) => {
    calls.push([url, init]);
    return answer(url, init);
  });
  return calls;
}

afterEach(() => vi.unstubAllGlobals());

describe("inside the host", () => {
  it("sends both requests through the host and hands its answer on", async () => {
    const calls = withHost(async (name) => ({ status: name === "runtime_chat" ? 404 : 200, body: `{"from":"${name}"}` }));
    expect(await requestModelList()).toEqual({ status: 200, body: '{"from":"runtime_list_models"}' });
    expect(await requestChat("qwen2.5:0.5b", messages)).toEqual({ status: 404, body: '{"from":"runtime_chat"}' });
    expect(calls.map(([name]) => name)).toEqual(["runtime_list_models", "runtime_chat"]);
    expect(calls[0][1]).toEqual({});
    expect(JSON.stringify(calls[1][1])).toBe(chatBody);
  });

  it.each([
    ["Local Runtime Not Found.", "Local Runtime Not Found"],
    ["Local Runtime Reply Too Large.", "Local Runtime Reply Too Large."],
    ["Chat Request Needs A Model Name.", "Chat Request Needs A Model Name."],
  ])("turns the host's %j into %j", async (hostText, shown) => {
    withHost(() => Promise.reject(new Error(hostText)));
    await expect(requestModelList()).rejects.toThrow(new Error(shown));
    await expect(requestChat("m", messages)).rejects.toThrow(new Error(shown));
  });
});

describe("in the browser preview", () => {
  it("asks the runtime on 127.0.0.1:11434 itself with the same body", async () => {
    const calls = withFetch(async (url) =>
      url.endsWith("/api/tags") ? new Response('{"models":[]}', { status: 200 }) : new Response("no", { status: 500 }),
    );
    expect(await requestModelList()).toEqual({ status: 200, body: '{"models":[]}' });
    expect(await requestChat("qwen2.5:0.5b", messages)).toEqual({ status: 500, body: "no" });
    expect(calls.map(([url, init]) => [url, init.method ?? "GET"])).toEqual([
      [`${runtimeAddress}/api/tags`, "GET"],
      [`${runtimeAddress}/api/chat`, "POST"],
    ]);
    expect(runtimeAddress).toBe("http://127.0.0.1:11434");
    expect(calls[0][1].signal).toBeInstanceOf(AbortSignal);
    expect(calls[1][1].headers).toEqual({ "Content-Type": "application/json" });
    expect(calls[1][1].body).toBe(chatBody);
  });

  it("turns a request that gets no answer into Local Runtime Not Found", async () => {
    withFetch(() => Promise.reject(new TypeError("fetch failed")));
    await expect(requestModelList()).rejects.toThrow(new Error("Local Runtime Not Found"));
    await expect(requestChat("m", messages)).rejects.toThrow(new Error("Local Runtime Not Found"));
  });
});
