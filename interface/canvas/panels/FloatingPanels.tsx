import type { ComponentType } from "react";
import { CompanionStudio } from "../../companion/CompanionStudio";
import { CompanionPopout } from "../../companion/CompanionPopout";
import { LibraryPanel } from "../../companion/LibraryPanel";
import { ObsidianPanel } from "../../obsidian/ObsidianPanel";
import { SunoStudio } from "../../suno/SunoStudio";
import { TilePanel } from "../tiles/TilePanel";
import type { PanelId } from "../../model/catalogue";
import type { AppState } from "../../state/appState";
import { useAppState } from "../../state/store";

/** Each floating panel's view, by panel id; a panel without a view here is not drawn yet. */
const PANEL_VIEWS: Partial<Record<PanelId, ComponentType>> = {
  companion: CompanionPopout,
  library: LibraryPanel,
  studio: CompanionStudio,
  obsidian: ObsidianPanel,
  suno: SunoStudio,
  tiles: TilePanel,
};

const selectPanels = ({ view }: AppState) => view.panels;

/** The floating panels that are open. */
export function FloatingPanels() {
  const panels = useAppState(selectPanels);
  return (
    <>
      {(Object.keys(PANEL_VIEWS) as PanelId[])
        .filter((id) => panels[id])
        .map((id) => {
          const Panel = PANEL_VIEWS[id]!;
          return <Panel key={id} />;
        })}
    </>
  );
}
