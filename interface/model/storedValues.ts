// Reading values that came from storage or a file: plain objects are told apart from lists and
// null, and maps keyed by stored text are rebuilt as ordinary objects with own keys only, so a
// key such as "__proto__" stays a key and never reaches an object's prototype.

import { clamp } from "./numbers";

export type Loose = Record<string, unknown>;

/** A plain object (not a list, not null). */
export function isRecord(value: unknown): value is Loose {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** A new map holding the stored map's own entries, each value passed through `entry`. */
export function plainMap<T>(stored: Loose, entry: (value: unknown) => T = (value) => value as T): Record<string, T> {
  return Object.fromEntries(Object.entries(stored).map(([key, value]) => [key, entry(value)]));
}

/** Reads a stored text value: the value when it is text, else the fallback. */
export const textOr =
  <T extends string>(fallback: T) =>
  (value: unknown): T =>
    typeof value === "string" ? (value as T) : fallback;

/** Reads a stored yes/no value: the value when it is a boolean, else the fallback. */
export const flagOr =
  (fallback: boolean) =>
  (value: unknown): boolean =>
    typeof value === "boolean" ? value : fallback;

/** Reads a stored scale factor: a finite number (else 1), held within the range. */
export const scaleIn =
  (range: { min: number; max: number }) =>
  (value: unknown): number =>
    clamp(typeof value === "number" && Number.isFinite(value) ? value : 1, range.min, range.max);
