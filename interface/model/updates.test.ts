import { describe, expect, it } from "vitest";
import {
  checkFailureText,
  checkFinished,
  checkStarted,
  downloadText,
  initialUpdateState,
  installFailed,
  installProgressed,
  installStarted,
  policyKnown,
  UPDATE_TEXTS,
  type UpdateMetadata,
} from "./updates";

const update: UpdateMetadata = { rid: 4, currentVersion: "0.1.5", version: "0.2.0", date: null, body: null, rawJson: {} };
const offered = checkFinished(checkStarted(initialUpdateState), { update });

describe("the failure of a check", () => {
  it.each<[string, unknown, string]>([
    ["a 404 status", new Error("The Update Feed Answered With Status 404."), UPDATE_TEXTS.notPublished],
    ["not found in any letter case", new Error("Feed NOT FOUND"), UPDATE_TEXTS.notPublished],
    ["another status", new Error("The Update Feed Answered With Status 500."), UPDATE_TEXTS.unreachable],
    ["no answer", new Error("The Release Server Could Not Be Reached."), UPDATE_TEXTS.unreachable],
    ["a plain text naming 404", "404", UPDATE_TEXTS.unreachable],
    ["nothing", undefined, UPDATE_TEXTS.unreachable],
  ])("%s reads as its status line", (_case, error, text) => {
    expect(checkFailureText(error)).toBe(text);
  });
});

describe("a check", () => {
  it("is busy and offers nothing while it runs, also when a version was offered before", () => {
    expect(checkStarted(offered)).toMatchObject({ busy: true, offeredVersion: null, status: UPDATE_TEXTS.checking });
  });

  it.each<[string, Parameters<typeof checkFinished>[1], string, string | null]>([
    ["an update", { update }, "Nestglow 0.2.0 Is Ready To Install.", "0.2.0"],
    ["no update", { update: null }, UPDATE_TEXTS.upToDate, null],
    ["a failure", { failed: new Error("The Update Feed Answered With Status 404.") }, UPDATE_TEXTS.notPublished, null],
    ["no host", { outsideHost: true }, UPDATE_TEXTS.outsideHost, null],
  ])("ending with %s sets the status line and the offered version", (_case, result, status, version) => {
    const next = checkFinished(checkStarted(offered), result);
    expect(next).toEqual({ busy: false, status, offeredVersion: version, pending: version ? update : null, updatedBy: null });
  });
});

describe("a copy updated by the package manager", () => {
  const packaged = policyKnown(initialUpdateState, "package-manager");

  it.each<[string, Parameters<typeof checkFinished>[1], string]>([
    ["an update", { update }, "Nestglow 0.2.0 Is Available Through The System’s Package Manager."],
    ["no update", { update: null }, UPDATE_TEXTS.upToDate],
    ["a failure", { failed: new Error("Timed out") }, UPDATE_TEXTS.unreachable],
  ])("ending a check with %s offers nothing to install", (_case, result, status) => {
    const next = checkFinished(checkStarted(packaged), result);
    expect(next).toEqual({ busy: false, status, offeredVersion: null, pending: null, updatedBy: "package-manager" });
  });
});

describe("an install", () => {
  it("shows the download's progress in whole percent while it runs", () => {
    const installing = installStarted(offered);
    expect(installing.status).toBe(UPDATE_TEXTS.installing);
    expect(installProgressed(installing, 421, 1000).status).toBe("Downloading… 42 %");
    expect(installProgressed(installing, 1000, 1000).status).toBe("Downloading… 100 %");
    expect(installProgressed(installing, 5, 0)).toBe(installing);
  });

  it("ignores progress arriving after it failed, and keeps the update offered for another try", () => {
    const failed = installFailed(installProgressed(installStarted(offered), 10, 100));
    expect(failed).toEqual({ ...offered, status: UPDATE_TEXTS.installFailed });
    expect(installProgressed(failed, 50, 100)).toBe(failed);
  });

  it.each([
    [0, 1, "Downloading… 0 %"],
    [999, 1000, "Downloading… 99 %"],
    [1500, 1000, "Downloading… 100 %"],
  ])("%i of %i bytes reads %s", (downloaded, total, text) => {
    expect(downloadText(downloaded, total)).toBe(text);
  });
});
