import { useRef } from "react";
import { ASSET_TYPE_CHOICES, assetLine, IMPORT_ACCEPT, KIND_LOOKS, lockerFigures } from "../model/locker";
import type { LockerAssetKind } from "../model/records";
import type { AppState } from "../state/types";
import { setLockerFields } from "../state/locker";
import { useAppState, useStore } from "../state/store";
import { Icon } from "../theme/Icon";
import {
  addLinkToLocker,
  chooseLockerFolder,
  downloadLockerAsset,
  importChosenFiles,
  importExportedFiles,
  openLockerAsset,
  removeFromLocker,
} from "./lockerActions";

const selectLocker = ({ workspace, view }: AppState) => ({
  locker: workspace.sunoWorkflow.locker,
  fields: view.locker,
  busy: view.suno.busy,
});

/** The studio's `assets` step: the Music Locker's folder, figures, rights, link form and asset list. */
export function LockerStep() {
  const store = useStore();
  const { locker, fields, busy } = useAppState(selectLocker);
  const fileInput = useRef<HTMLInputElement>(null);
  const figures = lockerFigures(locker);

  const openChooser = () => {
    const input = fileInput.current;
    if (!input) return;
    input.value = "";
    input.click();
  };

  return (
    <>
      <p className="suno-kicker">Music Locker</p>
      <h3>Keep Your Project Assets Together.</h3>
      <p className="suno-description">
        Save a song page or direct asset link, import files you have already exported, and keep your project’s audio, art, and visuals in
        one user-chosen folder.
      </p>

      <section className="suno-locker-storage-card">
        <span className="suno-locker-storage-icon">
          <Icon name="folderOpen" />
        </span>
        <div className="suno-locker-storage-copy">
          <small>Music Locker Location</small>
          <strong>{locker.folderName}</strong>
          <small>Recommended: A Dedicated Music\Nestglow Locker Folder On The Drive With Your Largest Library Space.</small>
        </div>
        <button type="button" className="suno-button" onClick={() => void chooseLockerFolder(store)}>
          Choose Folder
        </button>
      </section>

      <div className="suno-locker-stats" role="group" aria-label="Music Locker Status">
        {(
          [
            [figures.linked, "Linked Assets"],
            [figures.stored, "Stored Files"],
            [figures.folderStatus, "Folder Status"],
          ] as const
        ).map(([figure, label]) => (
          <div key={label} className="suno-locker-stat">
            <strong>{figure}</strong>
            <span>{label}</span>
          </div>
        ))}
      </div>

      <label className="suno-locker-rights">
        <input
          type="checkbox"
          checked={fields.rightsConfirmed}
          onChange={(event) => store.update((state) => setLockerFields(state, { rightsConfirmed: event.currentTarget.checked }))}
        />
        <span>
          <strong>I Have Permission To Store These Files.</strong>
          <small>
            Use direct downloads only for assets you own or are authorized to save. Nestglow never bypasses a source site’s export or
            download controls.
          </small>
        </span>
      </label>

      <section className="suno-locker-add-card">
        <div className="suno-locker-add-heading">
          <Icon name="link" />
          <span>
            <strong>Add A Song Or Asset Link</strong>
            <small>Store The Link Now; download only direct, accessible files.</small>
          </span>
        </div>
        <label className="suno-field">
          <span>Song Or Asset Link</span>
          <input
            type="url"
            inputMode="url"
            placeholder="https://..."
            value={fields.link}
            onChange={(event) => store.update((state) => setLockerFields(state, { link: event.currentTarget.value }))}
          />
        </label>
        <div className="suno-locker-link-row">
          <label className="suno-field">
            <span>Display Name</span>
            <input
              type="text"
              placeholder="Optional Asset Name"
              value={fields.displayName}
              onChange={(event) => store.update((state) => setLockerFields(state, { displayName: event.currentTarget.value }))}
            />
          </label>
          <label className="suno-field">
            <span>Asset Type</span>
            <select
              value={fields.assetType}
              onChange={(event) =>
                store.update((state) => setLockerFields(state, { assetType: event.currentTarget.value as LockerAssetKind }))
              }
            >
              {ASSET_TYPE_CHOICES.map((choice) => (
                <option key={choice.kind} value={choice.kind}>
                  {choice.label}
                </option>
              ))}
            </select>
          </label>
        </div>
        <div className="suno-step-actions">
          <button type="button" className="suno-button is-primary" onClick={() => addLinkToLocker(store)}>
            Add To Music Locker
          </button>
          <button type="button" className="suno-button" disabled={busy} onClick={() => importExportedFiles(store, openChooser)}>
            Import Exported Files
          </button>
          <input
            ref={fileInput}
            className="suno-locker-file-input"
            type="file"
            multiple
            hidden
            accept={IMPORT_ACCEPT}
            onChange={(event) => void importChosenFiles(store, Array.from(event.currentTarget.files ?? []))}
          />
        </div>
      </section>

      {locker.assets.length === 0 ? (
        <div className="suno-locker-empty">
          <Icon name="library" />
          <strong>Your Locker Is Ready.</strong>
          <small>Add a song link, cover art, video, or an exported file to start a project collection.</small>
        </div>
      ) : (
        <ul className="suno-locker-assets" aria-label="Music Locker Assets">
          {locker.assets.map((asset) => {
            const looks = KIND_LOOKS[asset.kind] ?? KIND_LOOKS.other;
            return (
              <li key={asset.id} className="suno-locker-asset">
                <span className={`suno-locker-asset-icon is-${asset.kind}`}>
                  <Icon name={looks.icon} />
                </span>
                <span className="suno-locker-asset-copy">
                  <strong>{asset.label}</strong>
                  <small>{assetLine(asset)}</small>
                </span>
                <span className="suno-locker-asset-actions">
                  {asset.sourceUrl && (
                    <button type="button" className="suno-button" onClick={() => openLockerAsset(store, asset.id)}>
                      Open
                    </button>
                  )}
                  {asset.sourceUrl && !asset.stored && (
                    <button type="button" className="suno-button" disabled={busy} onClick={() => void downloadLockerAsset(store, asset.id)}>
                      Download
                    </button>
                  )}
                  <button
                    type="button"
                    className="suno-button suno-locker-remove"
                    aria-label={`Remove ${asset.label} From Music Locker`}
                    onClick={() => removeFromLocker(store, asset.id)}
                  >
                    ×
                  </button>
                </span>
              </li>
            );
          })}
        </ul>
      )}
    </>
  );
}
