import { describe, expect, it } from "vitest";
import { slugOf } from "./slug";

describe("slugOf", () => {
  it.each([
    ["Desktop 1", "desktop-1"],
    ["My Desk!", "my-desk-"],
    ["Snapshot 12/14/2025, 1:05:09 PM", "snapshot-12-14-2025-1-05-09-pm"],
    ["  Café — Nuit  ", "-caf-nuit-"],
    ["", ""],
  ])("%j gives %j", (label, slug) => {
    expect(slugOf(label)).toBe(slug);
  });
});
