import { createContext, useContext, type ComponentType } from "react";
import type { PanelId } from "../model/catalogue";
import type { CompanionSettings } from "../model/records";
import type { AppStore } from "../state/store";

/**
 * What the canvas draws or does on behalf of the feature folders (companion, Obsidian, Suno, updates). The app
 * hands these down, so the canvas imports none of the features.
 */
export interface FeatureParts {
  /** Each floating panel's view by panel id, in the order open panels stack; a panel without a view is not drawn. */
  panels: Partial<Record<PanelId, ComponentType>>;
  /** The companion figure on the start button. */
  CompanionFigure: ComponentType<{ settings: CompanionSettings }>;
  /** The profile panel's update section. */
  UpdateSection: ComponentType;
  /** Hands Obsidian its launch request, from the Obsidian card. */
  launchObsidian(store: AppStore): void;
}

export const FeaturePartsContext = createContext<FeatureParts | null>(null);

export function useFeatureParts(): FeatureParts {
  const parts = useContext(FeaturePartsContext);
  if (!parts) throw new Error("The canvas needs the feature parts.");
  return parts;
}
