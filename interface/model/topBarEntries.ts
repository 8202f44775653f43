// What the top bar's menus list, read from saved values that may hold anything a stored record
// brought: texts of the wrong kind fall back to the words the menus show for an empty field.

import type { Desktop, Mood } from "./catalogue";
import { defaultCompanionSettings } from "./records";
import { currentDesktopIn } from "./geometry";

export const UNTITLED_DESKTOP = "Untitled Desktop";
export const PERSONAL_WORKSPACE = "Personal Workspace";

function shownText(value: unknown, fallback: string): string {
  return typeof value === "string" ? value : fallback;
}

export interface DesktopEntry {
  id: string;
  label: string;
  subtitle: string;
  current: boolean;
}

/** Every desktop in list order; the current one is the one with the id, else the first. */
export function desktopEntries(desktops: readonly Desktop[], desktopId: string): DesktopEntry[] {
  const current = currentDesktopIn(desktops, desktopId);
  return desktops.map((desktop) => ({
    id: desktop.id,
    label: shownText(desktop.label, UNTITLED_DESKTOP),
    subtitle: shownText(desktop.subtitle, PERSONAL_WORKSPACE),
    current: desktop === current,
  }));
}

export interface MoodEntry {
  id: string;
  label: string;
  current: boolean;
}

/** Every mood in list order; the current one is the mood with the id, else the first. */
export function moodEntries(moods: readonly Mood[], moodId: string): MoodEntry[] {
  const currentIndex = Math.max(
    0,
    moods.findIndex((mood) => mood.id === moodId),
  );
  return moods.map((mood, index) => ({ id: mood.id, label: shownText(mood.label, mood.id), current: index === currentIndex }));
}

/** The companion's name for the start menu's heading. */
export function companionName(settings: unknown): string {
  const name = (settings as { name?: unknown } | null)?.name;
  return typeof name === "string" && name !== "" ? name : defaultCompanionSettings().name;
}

/** The pop-out entry is offered only while the companion's pop-out is switched on. */
export function popoutAllowed(settings: unknown): boolean {
  return (settings as { popoutEnabled?: unknown } | null)?.popoutEnabled === true;
}
