import { useState, type CSSProperties } from "react";
import { TONES, toneColor, type Group } from "../../model/catalogue";
import { CUSTOM_LABEL_MAX, type CustomItem } from "../../model/customItems";
import { removeOwnTile, renameOwnTile, setOwnTileIcon, setOwnTileTone } from "../../state/ownTiles";
import { useStore } from "../../state/store";
import { Icon } from "../../theme/Icon";
import { IconGrid } from "../IconGrid";

function marked(active: boolean): string | undefined {
  return active ? "is-active" : undefined;
}

/** The name field of one tile: every edit that gives a usable name renames it; a refused one says why and changes nothing. */
function NameField({ group, tile }: { group: Group; tile: CustomItem }) {
  const store = useStore();
  const [draft, setDraft] = useState(tile.label);
  const [problem, setProblem] = useState<string | null>(null);
  function edit(text: string): void {
    setDraft(text);
    let refused: string | null = null;
    store.update((state) => {
      const { state: next, problem: why } = renameOwnTile(state, group.id, tile.id, text);
      refused = why;
      return next;
    });
    setProblem(refused);
  }
  return (
    <label className="card-tab-label own-tile-name">
      <span>Tile Name</span>
      <input type="text" value={draft} maxLength={CUSTOM_LABEL_MAX} onChange={(event) => edit(event.target.value)} />
      {problem && (
        <small className="own-tile-problem" role="alert">
          {problem}
        </small>
      )}
    </label>
  );
}

/** The card menu's rows for the user's own tiles: choose one, then rename it, give it another icon or colour, or remove it. */
export function OwnTileEditor({ group, tiles }: { group: Group; tiles: readonly CustomItem[] }) {
  const store = useStore();
  const [targetId, setTargetId] = useState(tiles[0]?.id ?? "");
  const target = tiles.find((tile) => tile.id === targetId) ?? tiles[0];
  if (!target) return null;
  return (
    <>
      <div className="card-icon-targets" role="group" aria-label="Choose Your Tile To Change">
        {tiles.map((tile) => (
          <button
            key={tile.id}
            type="button"
            className={marked(tile.id === target.id)}
            title={`Change ${tile.label}`}
            aria-pressed={tile.id === target.id}
            onClick={() => setTargetId(tile.id)}
          >
            <Icon name={tile.icon} />
            <span>{tile.label}</span>
          </button>
        ))}
      </div>
      <NameField key={target.id} group={group} tile={target} />
      <div className="card-tab-colors" role="group" aria-label="Tile Color">
        {TONES.map((tone) => (
          <button
            key={tone}
            type="button"
            className={["card-color-swatch", marked(tone === target.tone)].filter(Boolean).join(" ")}
            aria-label={`${tone} Tile Color`}
            aria-pressed={tone === target.tone}
            style={{ "--tab-color": toneColor(tone) } as CSSProperties}
            onClick={() => store.update((state) => setOwnTileTone(state, group.id, target.id, tone))}
          />
        ))}
      </div>
      <IconGrid
        label={`Icon Options For ${target.label}`}
        current={target.icon}
        forName={target.label}
        onChoose={(icon) => store.update((state) => setOwnTileIcon(state, group.id, target.id, icon))}
      />
      <div className="card-option-row own-tile-remove">
        <button type="button" onClick={() => store.update((state) => removeOwnTile(state, group.id, target.id))}>
          Remove Tile
        </button>
      </div>
    </>
  );
}
