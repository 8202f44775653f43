import type { AppState } from "../../state/types";
import { useAppState } from "../../state/store";

/** A note line: the "✦" mark and its text. */
export function NoteLine({ text }: { text: string }) {
  return (
    <p className="ai-note">
      <span className="ai-note-mark" aria-hidden="true">
        ✦
      </span>
      <span>{text}</span>
    </p>
  );
}

const selectNote = (state: AppState) => state.view.curatorNote;

/** The last message a workspace operation left. */
export function CuratorNote() {
  return <NoteLine text={useAppState(selectNote)} />;
}
