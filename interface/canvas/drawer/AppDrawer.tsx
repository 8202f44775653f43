import { useEffect, useRef } from "react";
import { inDevelopmentText, isItemReady, itemDescription, type Group, type Item } from "../../model/catalogue";
import { readCardSettings } from "../../model/groupSettings";
import { openItem, type AppState } from "../../state/appState";
import { closeAppDrawer, setDrawerSearch } from "../../state/appDrawer";
import { useAppState, useStore } from "../../state/store";
import { ItemGlyph } from "../ItemGlyph";
import { catalogueCounts, drawerGroups } from "./drawerGroups";

const COUNTS = catalogueCounts();

const selectDrawer = ({ view, workspace }: AppState) => ({
  open: view.popups.appDrawer,
  search: view.drawerSearch,
  groupSettings: workspace.groupSettings,
});

function DrawerItem({ group, item, settings }: { group: Group; item: Item; settings: unknown }) {
  const store = useStore();
  const ready = isItemReady(item, group);
  const view = readCardSettings(group, settings);
  const override = view.itemIconOverride(item.label);
  return (
    <button
      type="button"
      className={ready ? "app-drawer-item" : "app-drawer-item is-unavailable"}
      aria-disabled={ready ? undefined : true}
      title={ready ? itemDescription(item) : inDevelopmentText(item.label)}
      onClick={() => {
        if (ready) store.update((state) => closeAppDrawer(openItem(state, group, item)));
      }}
    >
      <span className={`item-icon tone-${item.tone}`} aria-hidden="true">
        <ItemGlyph item={item} icon={view.itemIcon(item)} overridden={override !== undefined} />
      </span>
      <span className="app-drawer-item-label">{item.label}</span>
      {!ready && <span className="app-availability-badge">Soon</span>}
    </button>
  );
}

/** The app drawer: every catalogue item by card, searchable; its search field takes the focus when it opens. */
export function AppDrawer() {
  const store = useStore();
  const { open, search, groupSettings } = useAppState(selectDrawer);
  const field = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => field.current?.focus());
    return () => cancelAnimationFrame(frame);
  }, [open]);

  if (!open) return null;
  const groups = drawerGroups(search, navigator.language);

  return (
    <section className="app-drawer" aria-label="All Apps Drawer" data-popup-boundary="">
      <header className="app-drawer-header">
        <span className="app-drawer-mark" aria-hidden="true">
          ▦
        </span>
        <div className="app-drawer-titles">
          <strong>All Apps</strong>
          <small>{`${COUNTS.ready} Ready · ${COUNTS.inDevelopment} In Development`}</small>
        </div>
        <button type="button" className="app-drawer-close" aria-label="Close All Apps" onClick={() => store.update(closeAppDrawer)}>
          ×
        </button>
      </header>
      <label className="app-drawer-search">
        <span>Search Apps</span>
        <input
          ref={field}
          type="text"
          value={search}
          placeholder="Search Apps, Connectors, And Tools"
          onChange={(event) => {
            const drawerSearch = event.currentTarget.value;
            store.update((state) => setDrawerSearch(state, drawerSearch));
          }}
        />
      </label>
      <div className="app-drawer-groups">
        {groups.map(({ group, items }) => (
          <section key={group.id} className="app-drawer-group" aria-label={`${group.title} Apps`}>
            <h3>{group.title}</h3>
            <div className="app-drawer-items">
              {items.map((item) => (
                <DrawerItem key={item.label} group={group} item={item} settings={groupSettings[group.id]} />
              ))}
            </div>
          </section>
        ))}
      </div>
    </section>
  );
}
