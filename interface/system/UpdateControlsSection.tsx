import { useEffect } from "react";
import type { AppState } from "../state/types";
import { useAppState, useStore } from "../state/store";
import { checkForUpdate, installUpdate, loadUpdatePolicy } from "./updateFlow";
import { installButtonText, UPDATE_TEXTS } from "../model/updates";

const selectUpdates = ({ view }: AppState) => view.updates;

/**
 * The profile panel's update section: a check of the signed release channel and the install it offers,
 * or, in a copy the system's package manager updates, a line saying so and no install.
 */
export function UpdateControlsSection() {
  const store = useStore();
  const { busy, offeredVersion, status, updatedBy } = useAppState(selectUpdates);
  useEffect(() => void loadUpdatePolicy(store), [store]);

  return (
    <section className="profile-section update-controls" aria-label="Prototype Update Controls">
      <h3 className="update-controls-heading">Prototype Updates</h3>
      <div className="update-control-row">
        <span className="update-channel-label">Signed Release Channel</span>
        <button type="button" role="menuitem" className="update-check-button" disabled={busy} onClick={() => void checkForUpdate(store)}>
          {busy ? "Checking…" : "Check For Updates"}
        </button>
      </div>
      {updatedBy === "package-manager" && <p className="update-package-line">{UPDATE_TEXTS.packageManaged}</p>}
      {offeredVersion !== null && (
        <button type="button" role="menuitem" className="update-install-button" disabled={busy} onClick={() => void installUpdate(store)}>
          {installButtonText(offeredVersion)}
        </button>
      )}
      <p className="update-status" role="status">
        {status}
      </p>
    </section>
  );
}
