import { describe, expect, it } from "vitest";
import type { Loose } from "./storedValues";
import { readStoredWorkspace, upgradeWorkspaceRecord, WORKSPACE_MIGRATIONS, WORKSPACE_VERSION } from "./workspaceVersions";

describe("readStoredWorkspace", () => {
  it.each<[string, string | null, unknown]>([
    ["nothing stored", null, { kind: "none" }],
    ["a record of this version", '{"version":1,"moodId":"night"}', { kind: "readable", record: { version: 1, moodId: "night" } }],
    ["a record of a later version", '{"version":2,"moodId":"night"}', { kind: "newer", version: 2 }],
    ["text that does not parse", '{"version":1,', { kind: "unreadable" }],
    ["a list", "[]", { kind: "unreadable" }],
    ["null", "null", { kind: "unreadable" }],
    ["a version as text", '{"version":"1"}', { kind: "unreadable" }],
    ["no version", "{}", { kind: "unreadable" }],
    ["a version before every known one", '{"version":0}', { kind: "unreadable" }],
  ])("%s", (_case, text, stored) => {
    expect(readStoredWorkspace(text)).toEqual(stored);
  });

  it("this build writes version 1 and knows no older version", () => {
    expect([WORKSPACE_VERSION, Object.keys(WORKSPACE_MIGRATIONS)]).toEqual([1, []]);
  });
});

describe("upgradeWorkspaceRecord", () => {
  const fromZero = { 0: (record: Loose) => ({ ...record, version: 1, moodId: record.mood }) };

  it("passes an older record through the steps up to this build's version", () => {
    expect(upgradeWorkspaceRecord({ version: 0, mood: "night" }, fromZero)).toEqual({ version: 1, mood: "night", moodId: "night" });
  });

  it.each<[string, Loose, Readonly<Record<number, (record: Loose) => Loose>>]>([
    ["no step from its version", { version: -1 }, fromZero],
    ["a step that does not raise the version", { version: 0 }, { 0: (record) => ({ ...record }) }],
    ["a step that gives no record", { version: 0 }, { 0: () => [] as unknown as Loose }],
    ["a later version", { version: 3 }, fromZero],
  ])("gives nothing for %s", (_case, record, migrations) => {
    expect(upgradeWorkspaceRecord(record, migrations)).toBeNull();
  });
});
