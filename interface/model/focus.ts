// The focus timer: the time left, how it reads, and the four moves between its states
// (start, pause, reset, completion), each with the line the companion reports it with.

import { FOCUS_SECONDS, secondsUntil, type FocusSession } from "./workspace";

export const FOCUS_MOOD_ID = "focus";

export const focusMessages = {
  started: (name: string, minutes: number) => `${name} Started A ${minutes} Minute Focus Session.`,
  paused: (name: string) => `${name} Paused Your Focus Session.`,
  reset: (name: string) => `${name} Reset The Focus Timer.`,
  completed: (name: string) => `${name} Marked Your Focus Session Complete.`,
} as const;

export function isFocusRunning(session: FocusSession): boolean {
  return session.active === true;
}

/** Seconds left: up to the end while running, else the stored seconds. */
export function focusRemainingSeconds(session: FocusSession, nowMs: number): number {
  return session.active === true && typeof session.endsAt === "number" ? secondsUntil(session.endsAt, nowMs) : session.remainingSeconds;
}

/** Minutes without a leading zero, a colon, two-digit seconds: 25:00, 1:05, 0:00. */
export function focusTimeText(seconds: number): string {
  const minutes = Math.floor(seconds / 60);
  return `${minutes}:${String(seconds % 60).padStart(2, "0")}`;
}

/** A running session whose time has run out. */
export function isFocusDue(session: FocusSession, nowMs: number): boolean {
  return isFocusRunning(session) && focusRemainingSeconds(session, nowMs) === 0;
}

/** Runs for the time left, or a full session when none is left; also the minutes announced. */
export function startedFocus(session: FocusSession, nowMs: number): { session: FocusSession; minutes: number } {
  const left = focusRemainingSeconds(session, nowMs);
  const length = left > 0 ? left : FOCUS_SECONDS;
  return {
    session: { active: true, endsAt: nowMs + length * 1000, remainingSeconds: length },
    minutes: Math.ceil(length / 60),
  };
}

export function pausedFocus(session: FocusSession, nowMs: number): FocusSession {
  return { active: false, endsAt: null, remainingSeconds: focusRemainingSeconds(session, nowMs) };
}

export function completedFocus(): FocusSession {
  return { active: false, endsAt: null, remainingSeconds: 0 };
}
