import { UNSAVED_STATUSES } from "../model/autosave";
import type { AppState } from "../state/types";
import { useAppState } from "../state/store";

const selectUnsaved = ({ view }: AppState) => (UNSAVED_STATUSES.includes(view.workspaceStatus) ? view.workspaceStatus : null);

/**
 * The workspace status line, shown over the canvas while it says that changes are not being
 * stored, so the user learns it where they are working, not only when they open the start menu.
 */
export function WorkspaceNotice() {
  const unsaved = useAppState(selectUnsaved, Object.is);
  if (unsaved === null) return null;
  return (
    <p className="workspace-notice" role="status">
      {unsaved}
    </p>
  );
}
