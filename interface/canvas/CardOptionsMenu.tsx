import type { CSSProperties, ReactNode } from "react";
import { TONES, toneColor, type Group, type ToneName } from "../model/catalogue";
import {
  CARD_BACKGROUNDS,
  CARD_OUTLINES,
  SORT_MODES,
  addTab,
  moveItemToActiveTab,
  recolourActiveTab,
  removeTab,
  renameActiveTab,
  resetItemIcon,
  setItemIcon,
  type CardOutline,
  type CardSettingsView,
  type GroupSettings,
} from "../model/groupSettings";
import type { CustomItem, CustomKind } from "../model/customItems";
import { OwnTileEditor } from "./tiles/OwnTileEditor";
import { ADD_TILE_ACTIONS } from "./tiles/tileActions";
import { IconGrid } from "./IconGrid";
import { ItemGlyph } from "./ItemGlyph";

const TAB_LABEL_LIMIT = 18;

const OUTLINE_LABELS: Partial<Record<CardOutline, string>> = { lightshow: "Light Show" };

export interface CardOptionsMenuProps {
  group: Group;
  settings: GroupSettings | undefined;
  view: CardSettingsView;
  /** Rows are drawn only for an expanded card. */
  expanded: boolean;
  /** Label of the item the "App Icons" picker changes. */
  iconTarget: string;
  onIconTarget(label: string): void;
  onPatch(patch: Partial<GroupSettings>): void;
  /** The user's own tiles on this card, in the order added. */
  ownTiles: readonly CustomItem[];
  onAddTile(kind: CustomKind): void;
}

function marked(active: boolean, base?: string): string | undefined {
  const names = [base, active ? "is-active" : undefined].filter(Boolean).join(" ");
  return names || undefined;
}

function Heading({ children }: { children: ReactNode }) {
  return <p className="card-options-heading">{children}</p>;
}

function ChoiceRow<T extends string>(props: {
  choices: readonly T[];
  current: T;
  className?: string;
  label?: (choice: T) => string;
  onChoose(choice: T): void;
}) {
  const { choices, current, className, label = (choice) => choice, onChoose } = props;
  return (
    <div className={["card-option-row", className].filter(Boolean).join(" ")}>
      {choices.map((choice) => (
        <button
          key={choice}
          type="button"
          className={marked(choice === current)}
          aria-pressed={choice === current}
          onClick={() => onChoose(choice)}
        >
          {label(choice)}
        </button>
      ))}
    </div>
  );
}

function Swatches(props: { label: string; current: string; suffix: string; onChoose(tone: ToneName): void }) {
  return (
    <div className="card-tab-colors" role="group" aria-label={props.label}>
      {TONES.map((tone) => (
        <button
          key={tone}
          type="button"
          className={marked(tone === props.current, "card-color-swatch")}
          aria-label={`${tone} ${props.suffix}`}
          aria-pressed={tone === props.current}
          style={{ "--tab-color": toneColor(tone) } as CSSProperties}
          onClick={() => props.onChoose(tone)}
        />
      ))}
    </div>
  );
}

/** The card's options: sorting, looks, icons and tabs. Presses inside stay inside. */
export function CardOptionsMenu(props: CardOptionsMenuProps) {
  const { group, settings, view, expanded, onPatch, ownTiles } = props;
  const ownIds = ownTiles.map((tile) => tile.id);
  const target = group.items.find((item) => item.label === props.iconTarget) ?? group.items[0];
  const activeTab = view.activeTab;

  return (
    <div
      className="card-options-menu"
      role="menu"
      aria-label={`${group.title} Options`}
      data-popup-boundary=""
      onPointerDown={(event) => event.stopPropagation()}
    >
      {expanded && (
        <>
          <Heading>Your Tiles</Heading>
          <div className="card-option-row card-own-tile-actions">
            {ADD_TILE_ACTIONS.map(([kind, label]) => (
              <button key={kind} type="button" onClick={() => props.onAddTile(kind)}>
                {label}
              </button>
            ))}
          </div>
          <OwnTileEditor group={group} tiles={ownTiles} />

          <Heading>Sort Icons</Heading>
          <ChoiceRow choices={SORT_MODES} current={view.sort} onChoose={(sort) => onPatch({ sort })} />

          <Heading>Card Background</Heading>
          <ChoiceRow choices={CARD_BACKGROUNDS} current={view.background} onChoose={(background) => onPatch({ background })} />

          <Heading>Card Color</Heading>
          <Swatches label="Card Color" suffix="Card Color" current={view.cardColor} onChoose={(cardColor) => onPatch({ cardColor })} />

          <Heading>Card Outline</Heading>
          <ChoiceRow
            choices={CARD_OUTLINES}
            current={view.outline}
            className="card-outline-options"
            label={(outline) => OUTLINE_LABELS[outline] ?? outline}
            onChoose={(outline) => onPatch({ outline })}
          />

          <Heading>Card Icon</Heading>
          <IconGrid label="Card Icon" current={view.cardIcon} forName={group.title} onChoose={(cardIcon) => onPatch({ cardIcon })} />

          {target && (
            <>
              <Heading>App Icons</Heading>
              <div className="card-icon-targets" role="group" aria-label="Choose App Icon To Change">
                {group.items.map((item) => (
                  <button
                    key={item.label}
                    type="button"
                    className={marked(item.label === target.label)}
                    title={`Change ${item.label} Icon`}
                    aria-pressed={item.label === target.label}
                    onClick={() => props.onIconTarget(item.label)}
                  >
                    <ItemGlyph item={item} icon={view.itemIcon(item)} overridden={view.itemIconOverride(item.label) !== undefined} />
                    <span>{item.label}</span>
                  </button>
                ))}
              </div>
              <div className="card-icon-picker-heading">
                <span>Choose Icon For {target.label}</span>
                <button type="button" onClick={() => onPatch(resetItemIcon(group, settings, target.label))}>
                  Reset
                </button>
              </div>
              <IconGrid
                label={`Icon Options For ${target.label}`}
                current={view.itemIconOverride(target.label)}
                forName={target.label}
                onChoose={(icon) => onPatch(setItemIcon(group, settings, target.label, icon))}
              />
            </>
          )}

          <Heading>Tabs</Heading>
          <div className="card-tab-manager">
            {view.tabs.map((tab) => (
              <div key={tab.id} className="card-tab-manager-row">
                <button
                  type="button"
                  className={marked(tab.id === activeTab.id)}
                  aria-pressed={tab.id === activeTab.id}
                  onClick={() => onPatch({ activeTabId: tab.id })}
                >
                  {tab.label}
                </button>
                <button
                  type="button"
                  aria-label={`Remove ${tab.label}`}
                  disabled={view.tabs.length === 1}
                  onClick={() => onPatch(removeTab(group, settings, tab.id, ownIds))}
                >
                  ×
                </button>
              </div>
            ))}
            <button type="button" onClick={() => onPatch(addTab(group, settings, Date.now()))}>
              Add Tab
            </button>
          </div>

          <label className="card-tab-label">
            <span>Active Tab Label</span>
            <input
              type="text"
              value={activeTab.label}
              maxLength={TAB_LABEL_LIMIT}
              onChange={(event) => onPatch(renameActiveTab(group, settings, event.target.value))}
            />
          </label>

          <Heading>Active Tab Color</Heading>
          <Swatches
            label="Active Tab Color"
            suffix="Tab Color"
            current={activeTab.tone}
            onChoose={(tone) => onPatch(recolourActiveTab(group, settings, tone))}
          />

          <Heading>Move Icons To {activeTab.label}</Heading>
          <div className="card-tab-items">
            {[
              ...group.items.map((item) => ({ key: item.label, label: item.label })),
              ...ownTiles.map((tile) => ({ key: tile.id, label: tile.label })),
            ].map(({ key, label }) => {
              const inTab = view.itemTabId(key) === activeTab.id;
              return (
                <button
                  key={key}
                  type="button"
                  className={marked(inTab)}
                  aria-pressed={inTab}
                  onClick={() => onPatch(moveItemToActiveTab(group, settings, key, ownIds))}
                >
                  {label}
                </button>
              );
            })}
          </div>

          <p className="card-options-note">Image Backgrounds Use A Calm Contrast Overlay.</p>
        </>
      )}
    </div>
  );
}
