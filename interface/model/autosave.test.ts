import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AUTOSAVE_STATUS, createAutosave } from "./autosave";

const FULL = () => new DOMException("full", "QuotaExceededError");
const NOT_PERMITTED = () => new DOMException("The operation is insecure.", "SecurityError");

function setup(refuse = () => false, refusal: () => unknown = FULL) {
  const written: string[] = [];
  const statuses: string[] = [];
  const autosave = createAutosave({
    write(text) {
      if (refuse()) throw refusal();
      written.push(text);
    },
    onStatus: (text) => statuses.push(text),
  });
  return { autosave, written, statuses };
}

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

describe("autosave", () => {
  it("writes once, 180 ms after the last of a burst of changes", () => {
    const { autosave, written, statuses } = setup();
    autosave.schedule({ step: 1 });
    vi.advanceTimersByTime(150);
    autosave.schedule({ step: 2 });
    vi.advanceTimersByTime(150);
    autosave.schedule({ step: 3 });
    vi.advanceTimersByTime(179);
    expect(written).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(written).toEqual(['{"step":3}']);
    expect(statuses).toEqual([AUTOSAVE_STATUS.autosaved]);
    vi.advanceTimersByTime(1000);
    expect(written).toHaveLength(1);
  });

  it.each<[string, () => unknown, string]>([
    ["a full store", FULL, "Device Storage Is Full. Recent Changes Are Kept Until Nestglow Closes."],
    ["a store that is not permitted", NOT_PERMITTED, "Autosave Needs Browser Storage Permission"],
  ])("reports a write refused by %s truthfully, keeps nothing waiting, and the next change tries again", (_case, refusal, status) => {
    let refusing = true;
    const { autosave, written, statuses } = setup(() => refusing, refusal);
    autosave.schedule({ step: 1 });
    vi.advanceTimersByTime(180);
    expect(statuses).toEqual([status]);
    expect(vi.getTimerCount()).toBe(0);
    refusing = false;
    autosave.schedule({ step: 2 });
    vi.advanceTimersByTime(180);
    expect(written).toEqual(['{"step":2}']);
    expect(statuses.at(-1)).toBe("Autosaved Locally");
  });

  it("flush writes a waiting record at once and leaves no timer behind", () => {
    const { autosave, written } = setup();
    autosave.schedule({ step: 1 });
    vi.advanceTimersByTime(20);
    autosave.flush();
    expect(written).toEqual(['{"step":1}']);
    vi.advanceTimersByTime(1000);
    expect(written).toHaveLength(1);
  });

  it("flush with nothing waiting writes nothing", () => {
    const { autosave, written, statuses } = setup();
    autosave.flush();
    autosave.schedule({ step: 1 });
    vi.advanceTimersByTime(180);
    autosave.flush();
    expect(written).toHaveLength(1);
    expect(statuses).toHaveLength(1);
  });

  it("save now writes at once and a waiting autosave still fires afterwards", () => {
    const { autosave, written, statuses } = setup();
    autosave.schedule({ step: 1 });
    expect(autosave.saveNow({ step: 2 })).toBe(true);
    expect(written).toEqual(['{"step":2}']);
    expect(statuses).toEqual(["Saved Locally Just Now"]);
    vi.advanceTimersByTime(180);
    expect(written).toEqual(['{"step":2}', '{"step":1}']);
    expect(statuses.at(-1)).toBe("Autosaved Locally");
  });

  it.each<[string, () => unknown, string]>([
    ["full", FULL, "Device Storage Is Full. Recent Changes Are Kept Until Nestglow Closes."],
    ["not permitted", NOT_PERMITTED, "Autosave Needs Browser Storage Permission"],
  ])("save now on a store that is %s reports it and answers false", (_case, refusal, status) => {
    const { autosave, written, statuses } = setup(() => true, refusal);
    expect(autosave.saveNow({ step: 1 })).toBe(false);
    expect(written).toEqual([]);
    expect(statuses).toEqual([status]);
  });

  it("runs on injected timers with the given quiet period", () => {
    const pending: { callback: () => void; ms: number }[] = [];
    const written: string[] = [];
    const autosave = createAutosave({
      write: (text) => written.push(text),
      onStatus: () => {},
      delayMs: 50,
      timers: {
        setTimeout: (callback, ms) => pending.push({ callback, ms }),
        clearTimeout: () => {},
      },
    });
    autosave.schedule("x");
    expect(pending.map((timer) => timer.ms)).toEqual([50]);
    expect(written).toEqual([]);
    pending[0].callback();
    expect(written).toEqual(['"x"']);
  });
});
