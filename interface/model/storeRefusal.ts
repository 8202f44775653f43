// Why the device store refused a write: it is full (the quota error), or it refused for another
// reason (storage turned off or not permitted).

export type StoreRefusal = "full" | "refused";

/** The legacy code of the quota error, still set on it by every engine. */
const QUOTA_EXCEEDED_CODE = 22;

export function storeRefusalOf(error: unknown): StoreRefusal {
  if (typeof error !== "object" || error === null) return "refused";
  const { name, code } = error as { name?: unknown; code?: unknown };
  return name === "QuotaExceededError" || code === QUOTA_EXCEEDED_CODE ? "full" : "refused";
}
