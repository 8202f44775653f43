import { FloatingPanel } from "../ui/FloatingPanel";
import { OutsideLink } from "../ui/OutsideLink";
import { PanelTitle } from "../ui/PanelTitle";
import { OBSIDIAN_IMAGE_SRC } from "../model/catalogue";
import { OUTSIDE_LINKS } from "../model/outsideLinks";
import { imageSource } from "../platform/outsideImages";
import type { AppState } from "../state/types";
import { closeObsidianPanel, toggleObsidianAbout } from "../state/obsidian";
import { useAppState, useStore } from "../state/store";
import { ObsidianNoteSection } from "./ObsidianNoteSection";
import { ObsidianVaultSection } from "./ObsidianVaultSection";

const selectHeader = ({ view }: AppState) => ({ aboutOpen: view.popups.obsidianAbout, status: view.obsidian.status });

function ArrowMark() {
  return <span aria-hidden="true"> ↗</span>;
}

function SupportNote() {
  return (
    <aside className="obsidian-support-note">
      <strong>Local-First Notes, By Design.</strong>
      <p>
        Nestglow Supports Obsidian’s Private, Durable, User-Supported Approach To Knowledge Management. This Is An Independent Connector,
        Not An Official Partnership Or Endorsement.
      </p>
      <OutsideLink href={OUTSIDE_LINKS.obsidianAbout}>
        Read Their Manifesto
        <ArrowMark />
      </OutsideLink>
    </aside>
  );
}

/** The Obsidian connector: pick a vault and send it requests through Obsidian's own app links. */
export function ObsidianPanel() {
  const store = useStore();
  const { aboutOpen, status } = useAppState(selectHeader);
  return (
    <FloatingPanel
      id="obsidian"
      className="obsidian-panel"
      label="Obsidian Connector"
      headerClassName="obsidian-panel-header"
      actionsClassName="obsidian-panel-actions"
      header={
        <PanelTitle
          title="Obsidian Connector"
          subtitle="Official App Links"
          mark={<img className="obsidian-brand-mark" src={imageSource(OBSIDIAN_IMAGE_SRC)} alt="" draggable={false} />}
        />
      }
      actions={
        <>
          <button
            type="button"
            className={aboutOpen ? "is-active" : undefined}
            aria-label="About Obsidian Support"
            aria-expanded={aboutOpen}
            onClick={() => store.update(toggleObsidianAbout)}
          >
            ?
          </button>
          <button type="button" aria-label="Close Obsidian Connector" onClick={() => store.update(closeObsidianPanel)}>
            ×
          </button>
        </>
      }
    >
      <div className="obsidian-panel-body">
        {aboutOpen && <SupportNote />}
        <p className="obsidian-kicker">Your Vault Stays Yours</p>
        <h3>Open Or Capture A Thought In Obsidian.</h3>
        <p className="obsidian-description">
          Uses Obsidian’s Official App Links. Vault discovery reads only the names and IDs in Obsidian’s own vault registry—never note
          files. Search happens inside Obsidian only.
        </p>
        <ObsidianVaultSection />
        <ObsidianNoteSection />
        <p className="obsidian-status" role="status">
          {status}
        </p>
        <footer className="obsidian-panel-links">
          <OutsideLink href={OUTSIDE_LINKS.obsidianAbout}>
            Obsidian Manifesto
            <ArrowMark />
          </OutsideLink>
          <OutsideLink href={OUTSIDE_LINKS.obsidianUriGuide}>
            Official URI Guide
            <ArrowMark />
          </OutsideLink>
        </footer>
      </div>
    </FloatingPanel>
  );
}
