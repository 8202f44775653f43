import { describe, expect, it } from "vitest";
import { storeRefusalOf } from "./storeRefusal";

describe("storeRefusalOf", () => {
  it.each<[string, unknown, string]>([
    ["the quota error", new DOMException("The quota has been exceeded.", "QuotaExceededError"), "full"],
    ["an error of code 22 under another name", Object.assign(new Error("full"), { name: "Error", code: 22 }), "full"],
    ["storage turned off", new DOMException("The operation is insecure.", "SecurityError"), "refused"],
    ["an error whose message only names the quota", new Error("QuotaExceededError"), "refused"],
    ["a text thrown on its own", "QuotaExceededError", "refused"],
    ["nothing", null, "refused"],
  ])("%s is %s", (_case, error, refusal) => {
    expect(storeRefusalOf(error)).toBe(refusal);
  });
});
