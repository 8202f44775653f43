import { useState, type FormEvent } from "react";
import { GROUPS } from "../../model/catalogue";
import { CUSTOM_LABEL_MAX, type CustomKind } from "../../model/customItems";
import type { InstalledApp } from "../../platform/ownTiles";
import type { AppState } from "../../state/types";
import { closeTilePanel, setTileCard, setTileForm, setTileSearch } from "../../state/ownTiles";
import { useAppState, useStore } from "../../state/store";
import { Icon } from "../../theme/Icon";
import { FloatingPanel } from "../../ui/FloatingPanel";
import { PanelTitle } from "../../ui/PanelTitle";
import { addApplicationTile, addFolderTile, addLinkTile } from "./tileActions";

const FORMS: readonly [CustomKind, string][] = [
  ["app", "Application"],
  ["link", "Link"],
  ["folder", "Folder"],
];

export const PREVIEW_NOTES = {
  app: "Applications Can Be Added Only In The Nestglow App; This Browser Preview Cannot List Or Start Them.",
  folder: "Folders Can Be Added Only In The Nestglow App; This Browser Preview Cannot Open Them.",
} as const;

const selectTiles = ({ view }: AppState) => view.tiles;

/** The applications whose name or generic name holds the search text, ignoring case. */
function matchingApps(applications: readonly InstalledApp[], search: string): readonly InstalledApp[] {
  const wanted = search.trim().toLocaleLowerCase();
  if (wanted === "") return applications;
  return applications.filter((app) => `${app.name} ${app.genericName}`.toLocaleLowerCase().includes(wanted));
}

function LinkForm() {
  const store = useStore();
  const [address, setAddress] = useState("");
  const [label, setLabel] = useState("");
  function submit(event: FormEvent): void {
    event.preventDefault();
    if (addLinkTile(store, label, address)) {
      setAddress("");
      setLabel("");
    }
  }
  return (
    <form className="tile-panel-form" onSubmit={submit}>
      <label className="tile-panel-field">
        <span>Address</span>
        <input type="url" value={address} placeholder="https://…" onChange={(event) => setAddress(event.target.value)} />
      </label>
      <label className="tile-panel-field">
        <span>Label</span>
        <input
          type="text"
          value={label}
          maxLength={CUSTOM_LABEL_MAX}
          placeholder="Shown Under The Tile"
          onChange={(event) => setLabel(event.target.value)}
        />
      </label>
      <button type="submit" className="tile-panel-primary">
        Add Link
      </button>
    </form>
  );
}

function ApplicationForm({
  hosted,
  applications,
  search,
}: {
  hosted: boolean;
  applications: readonly InstalledApp[] | null;
  search: string;
}) {
  const store = useStore();
  if (!hosted) return <p className="tile-panel-note">{PREVIEW_NOTES.app}</p>;
  return (
    <div className="tile-panel-form">
      <label className="tile-panel-field">
        <span>Search Applications</span>
        <input
          type="search"
          value={search}
          placeholder="Name Or Kind Of Application"
          onChange={(event) => {
            const text = event.target.value;
            store.update((state) => setTileSearch(state, text));
          }}
        />
      </label>
      {applications === null ? (
        <p className="tile-panel-note">Looking For Installed Applications…</p>
      ) : (
        <div className="tile-panel-apps" role="list" aria-label="Installed Applications">
          {matchingApps(applications, search).map((app) => (
            <button key={app.id} type="button" role="listitem" className="tile-panel-app" onClick={() => addApplicationTile(store, app)}>
              <span className="tile-panel-app-icon" aria-hidden="true">
                {app.icon ? <img src={app.icon} alt="" draggable={false} /> : <Icon name="rocket" />}
              </span>
              <span className="tile-panel-app-text">
                <strong>{app.name}</strong>
                {app.genericName && <small>{app.genericName}</small>}
              </span>
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

function FolderForm({ hosted }: { hosted: boolean }) {
  const store = useStore();
  if (!hosted) return <p className="tile-panel-note">{PREVIEW_NOTES.folder}</p>;
  return (
    <div className="tile-panel-form">
      <p className="tile-panel-note">The Tile Shows The Folder’s Name; Nestglow Keeps Where It Is To Itself.</p>
      <button type="button" className="tile-panel-primary" onClick={() => void addFolderTile(store)}>
        Choose Folder…
      </button>
    </div>
  );
}

/** The Add Tile panel: puts an installed application, a link or a folder on a card. */
export function TilePanel() {
  const store = useStore();
  const tiles = useAppState(selectTiles);
  return (
    <FloatingPanel
      id="tiles"
      className="tile-panel"
      label="Add Your Tile"
      headerClassName="tile-panel-header"
      header={<PanelTitle title="Add Your Tile" subtitle="Applications, Links And Folders" />}
      actions={
        <button type="button" aria-label="Close Add Tile" onClick={() => store.update(closeTilePanel)}>
          ×
        </button>
      }
    >
      <div className="tile-panel-body">
        <label className="tile-panel-field">
          <span>Card</span>
          <select
            value={tiles.groupId}
            onChange={(event) => {
              const groupId = event.target.value;
              store.update((state) => setTileCard(state, groupId));
            }}
          >
            {GROUPS.map((group) => (
              <option key={group.id} value={group.id}>
                {group.title}
              </option>
            ))}
          </select>
        </label>
        <div className="tile-panel-kinds" role="tablist" aria-label="Kind Of Tile">
          {FORMS.map(([kind, label]) => (
            <button
              key={kind}
              type="button"
              role="tab"
              aria-selected={tiles.form === kind}
              className={tiles.form === kind ? "is-active" : undefined}
              onClick={() => store.update((state) => setTileForm(state, kind))}
            >
              {label}
            </button>
          ))}
        </div>
        {tiles.form === "link" && <LinkForm />}
        {tiles.form === "app" && <ApplicationForm hosted={tiles.hosted} applications={tiles.applications} search={tiles.search} />}
        {tiles.form === "folder" && <FolderForm hosted={tiles.hosted} />}
        <p className="tile-panel-status" role="status">
          {tiles.status}
        </p>
      </div>
    </FloatingPanel>
  );
}
