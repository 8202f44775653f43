import { currentDesktopIn } from "../../model/geometry";
import type { AppState } from "../../state/types";
import { markDesktopChanged, openDesktop, recommendDesktop, removeDesktop } from "../../state/desktops";
import { useAppState, useStore } from "../../state/store";
import { CuratorNote } from "./CuratorNote";

const selectDesktops = ({ workspace }: AppState) => ({
  desktops: workspace.desktopOptions,
  current: currentDesktopIn(workspace.desktopOptions, workspace.desktopId),
});

/** The desktop collection: open a desktop, add the recommended one, change or remove the current one. */
export function DesktopsTab() {
  const store = useStore();
  const { desktops, current } = useAppState(selectDesktops);
  return (
    <section className="curator-section desktop-section" aria-label="Desktop Management">
      <p className="curator-kicker">Desktop Collection</p>
      <h3 className="curator-heading">Give Each Kind Of Work Its Own Place.</h3>
      <div className="curator-list">
        {desktops.map((desktop, index) => {
          const selected = desktop === current;
          return (
            <button
              key={`${index}-${desktop.id}`}
              type="button"
              className={selected ? "curator-row is-selected" : "curator-row"}
              aria-pressed={selected}
              onClick={() => store.update((state) => openDesktop(state, desktop.id))}
            >
              <span className="desktop-mark" aria-hidden="true">
                ▦
              </span>
              <span className="curator-row-label">
                {desktop.label}
                <small>{desktop.subtitle}</small>
              </span>
              {selected && <span className="curator-row-mark">Active</span>}
            </button>
          );
        })}
      </div>
      <div className="curator-actions">
        <button type="button" onClick={() => store.update(recommendDesktop)}>
          AI Add Recommended Desktop
        </button>
        <button type="button" onClick={() => store.update(markDesktopChanged)}>
          Change Selected
        </button>
        <button type="button" onClick={() => store.update(removeDesktop)}>
          Remove Selected
        </button>
      </div>
      <CuratorNote />
    </section>
  );
}
