import { useEffect } from "react";
import { Overlays } from "./canvas/Chrome";
import { DesktopCanvas } from "./canvas/DesktopCanvas";
import { FeaturePartsContext, type FeatureParts } from "./canvas/featureParts";
import { TilePanel } from "./canvas/tiles/TilePanel";
import { TopBar } from "./canvas/topbar/TopBar";
import { CompanionFigure } from "./companion/CompanionFigure";
import { CompanionPopout } from "./companion/CompanionPopout";
import { CompanionStudio } from "./companion/CompanionStudio";
import { LibraryPanel } from "./companion/LibraryPanel";
import { launchObsidian } from "./obsidian/obsidianActions";
import { ObsidianPanel } from "./obsidian/ObsidianPanel";
import { leaveFullScreenOnEscape, pageDisplayContext } from "./platform/displayModes";
import { setWindowSize } from "./state/appState";
import { displayReporter } from "./state/display";
import { startFocusClock } from "./state/focus";
import { closeAllPopups } from "./state/popups";
import { StoreContext, type AppStore } from "./state/store";
import { SunoStudio } from "./suno/SunoStudio";
import { UpdateControlsSection } from "./system/UpdateControlsSection";

/** The features' views and actions the canvas draws or runs; the panels in the order open panels stack. */
export const FEATURE_PARTS: FeatureParts = {
  panels: {
    companion: CompanionPopout,
    library: LibraryPanel,
    studio: CompanionStudio,
    obsidian: ObsidianPanel,
    suno: SunoStudio,
    tiles: TilePanel,
  },
  CompanionFigure,
  UpdateSection: UpdateControlsSection,
  launchObsidian,
};

function windowSize() {
  return { width: window.innerWidth, height: window.innerHeight };
}

/**
 * Window-wide listeners: size changes, Escape (closes every popup and leaves the host's full screen),
 * and saving a waiting change before the page goes away.
 */
function useWindowEvents(store: AppStore): void {
  useEffect(() => {
    const display = pageDisplayContext(displayReporter(store));
    const resize = () => store.update((state) => setWindowSize(state, windowSize()));
    const keydown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      store.update(closeAllPopups);
      void leaveFullScreenOnEscape(display);
    };
    const flush = () => store.flush();
    const visibility = () => {
      if (document.visibilityState === "hidden") store.flush();
    };
    window.addEventListener("resize", resize);
    window.addEventListener("keydown", keydown);
    window.addEventListener("pagehide", flush);
    window.addEventListener("beforeunload", flush);
    document.addEventListener("visibilitychange", visibility);
    resize();
    return () => {
      window.removeEventListener("resize", resize);
      window.removeEventListener("keydown", keydown);
      window.removeEventListener("pagehide", flush);
      window.removeEventListener("beforeunload", flush);
      document.removeEventListener("visibilitychange", visibility);
    };
  }, [store]);
}

export function App({ store }: { store: AppStore }) {
  useWindowEvents(store);
  useEffect(() => startFocusClock(store), [store]);
  return (
    <StoreContext.Provider value={store}>
      <FeaturePartsContext.Provider value={FEATURE_PARTS}>
        <DesktopCanvas topBar={<TopBar />}>
          <Overlays />
        </DesktopCanvas>
      </FeaturePartsContext.Provider>
    </StoreContext.Provider>
  );
}
