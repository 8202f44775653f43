// The studio's actions that leave the interface: drafting through the local model runtime and
// writing the packet to the clipboard.

import { localModelClient } from "../platform/localModel";
import { writeClipboardText } from "../platform/clipboard";
import type { SunoDraftKind } from "../model/sunoDrafts";
import type { AppStore } from "../state/store";
import { copySunoPacket, draftSuno } from "../state/suno";

export function startDraft(store: AppStore, kind: SunoDraftKind): void {
  void draftSuno(store, localModelClient, kind);
}

export function copyPacket(store: AppStore): void {
  void copySunoPacket(store, writeClipboardText);
}
