import { describe, expect, it } from "vitest";
import { focusRemainingSeconds, focusTimeText, isFocusDue } from "./focus";
import type { FocusSession } from "./workspace";

const NOW = 1_750_000_000_000;
const running = (endsAt: number): FocusSession => ({ active: true, endsAt, remainingSeconds: 1500 });
const stopped = (remainingSeconds: number): FocusSession => ({ active: false, endsAt: null, remainingSeconds });

describe("the time display", () => {
  it.each([
    [1500, "25:00"],
    [601, "10:01"],
    [65, "1:05"],
    [59, "0:59"],
    [0, "0:00"],
  ])("%i seconds read %s", (seconds, text) => {
    expect(focusTimeText(seconds)).toBe(text);
  });
});

describe("the time left", () => {
  it.each<[string, FocusSession, number, boolean]>([
    ["running, 10:00.4 to go → rounded up", running(NOW + 600_400), 601, false],
    ["running, a thousandth of a second to go", running(NOW + 1), 1, false],
    ["running, end reached", running(NOW), 0, true],
    ["running, end long passed → never below 0", running(NOW - 90_000), 0, true],
    ["stopped part-way → the stored seconds", stopped(601), 601, false],
    ["stopped at 0 → completed, not due", stopped(0), 0, false],
  ])("%s", (_case, session, left, due) => {
    expect(focusRemainingSeconds(session, NOW)).toBe(left);
    expect(isFocusDue(session, NOW)).toBe(due);
  });
});
