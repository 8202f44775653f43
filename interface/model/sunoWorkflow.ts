// Loading the song project from a stored workspace record or snapshot.

import { defaultSunoWorkflow, type SunoWorkflow } from "./records";
import { isRecord } from "./storedValues";

/**
 * The defaults overlaid field by field with the stored project's fields. A stored locker replaces
 * the default one whole; a text, switch or number of another kind than its default keeps the
 * default, so the studio never meets a project it cannot show. No limit is applied.
 */
export function loadSunoWorkflow(stored: unknown): SunoWorkflow {
  const defaults = defaultSunoWorkflow();
  if (!isRecord(stored)) return defaults;
  const fitting = Object.entries(stored).filter(([key, value]) => {
    if (value === null || value === undefined) return false;
    if (!Object.hasOwn(defaults, key)) return true;
    const fallback = defaults[key as keyof SunoWorkflow];
    return key === "locker" ? isRecord(value) : typeof value === typeof fallback;
  });
  return Object.fromEntries([...Object.entries(defaults), ...fitting]) as SunoWorkflow;
}
