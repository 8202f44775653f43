import { useCallback } from "react";
import type { AppState, SnapshotPlace } from "../state/types";
import { useAppState } from "../state/store";

/** Why the last snapshot saved from this place was not stored; nothing once one was stored. */
export function SnapshotRefusal({ place }: { place: SnapshotPlace }) {
  const select = useCallback(({ view }: AppState) => (view.backups.refusal?.place === place ? view.backups.refusal.text : null), [place]);
  const text = useAppState(select, Object.is);
  if (text === null) return null;
  return (
    <p className="store-refusal" role="alert">
      {text}
    </p>
  );
}
