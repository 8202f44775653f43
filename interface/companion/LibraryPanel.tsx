import { useRef, type ChangeEvent } from "react";
import { FloatingPanel } from "../ui/FloatingPanel";
import { OutsideLink } from "../ui/OutsideLink";
import { PanelTitle } from "../ui/PanelTitle";
import { DESKTOP_PACK_ACCEPT } from "../model/desktopPack";
import { OUTSIDE_LINKS } from "../model/outsideLinks";
import { exportDesktopPack, importDesktopPackFile } from "../state/desktopPacks";
import { closePanel } from "../state/popups";
import { useStore } from "../state/store";

const RUNTIME_LINKS = [
  { label: "Download Ollama", href: OUTSIDE_LINKS.ollamaDownload },
  { label: "Ollama Model Library", href: OUTSIDE_LINKS.ollamaLibrary },
  { label: "Download LM Studio", href: OUTSIDE_LINKS.lmStudio },
  { label: "Browse Hugging Face Models", href: OUTSIDE_LINKS.huggingFaceModels },
] as const;

/** Exporting the current desktop as a pack and importing one through the file chooser. */
function DesktopPacksSection() {
  const store = useStore();
  const chooser = useRef<HTMLInputElement>(null);

  function choose(event: ChangeEvent<HTMLInputElement>): void {
    const file = event.currentTarget.files?.[0];
    event.currentTarget.value = "";
    if (file) void importDesktopPackFile(store, file);
  }

  return (
    <section className="moxi-library-section moxi-library-packs" aria-label="Desktop Packs">
      <p className="moxi-library-kicker">Desktop Packs</p>
      <h3>Share A Whole Workspace.</h3>
      <p>
        A pack includes the active desktop’s cards, placement, size, mood, grid mode, and card appearance. Import only packs from people you
        trust.
      </p>
      <div className="moxi-library-actions">
        <button type="button" onClick={() => void exportDesktopPack(store)}>
          Download This Desktop Pack
        </button>
        <button type="button" onClick={() => chooser.current?.click()}>
          Import Desktop Pack
        </button>
      </div>
      <input ref={chooser} type="file" accept={DESKTOP_PACK_ACCEPT} hidden tabIndex={-1} onChange={choose} />
    </section>
  );
}

/** The library: where local runtimes and models come from, desktop packs, and what is still to come. */
export function LibraryPanel() {
  const store = useStore();
  return (
    <FloatingPanel
      id="library"
      className="moxi-library"
      label="Moxi Library"
      headerClassName="moxi-library-header"
      header={<PanelTitle title="Moxi Library" subtitle="Official Sources And Shareable Packs" />}
      actions={
        <button type="button" aria-label="Close Moxi Library" onClick={() => store.update((state) => closePanel(state, "library"))}>
          ×
        </button>
      }
    >
      <div className="moxi-library-body">
        <section className="moxi-library-section" aria-label="Local AI">
          <p className="moxi-library-kicker">Local AI</p>
          <h3>Bring Your Own Local Runtime.</h3>
          <p>
            Nestglow currently connects to Ollama running on this device. Model downloads and licenses remain with their official providers.
          </p>
          <ul className="moxi-library-links">
            {RUNTIME_LINKS.map((link) => (
              <li key={link.label}>
                <OutsideLink href={link.href}>{link.label}</OutsideLink>
                <span className="moxi-library-link-mark" aria-hidden="true">
                  ↗
                </span>
              </li>
            ))}
          </ul>
        </section>
        <DesktopPacksSection />
        <section className="moxi-library-section moxi-library-section-muted" aria-label="Themes, Moods, Plugins & Modules">
          <p className="moxi-library-kicker">Themes, Moods, Plugins & Modules</p>
          <p>
            Themes and moods travel inside desktop packs today. Executable plugins and modules are intentionally not installable yet; they
            need signed manifests and permission controls before they can safely run inside Nestglow.
          </p>
          <OutsideLink href={OUTSIDE_LINKS.releaseChannel} className="moxi-library-roadmap">
            Open The Prototype Release Channel{" "}
            <span className="moxi-library-link-mark" aria-hidden="true">
              ↗
            </span>
          </OutsideLink>
        </section>
      </div>
    </FloatingPanel>
  );
}
