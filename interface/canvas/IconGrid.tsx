import { ICON_CHOICES } from "../model/catalogue";
import { Icon } from "../theme/Icon";

/** The card menu's icon choices for one card or tile; the current one is pressed. */
export function IconGrid(props: { label: string; current: string | undefined; forName: string; onChoose(icon: string): void }) {
  return (
    <div className="card-icon-picker-grid" role="group" aria-label={props.label}>
      {ICON_CHOICES.map((choice) => (
        <button
          key={choice.name}
          type="button"
          className={choice.name === props.current ? "is-active" : undefined}
          title={choice.label}
          aria-label={`Use ${choice.label} For ${props.forName}`}
          aria-pressed={choice.name === props.current}
          onClick={() => props.onChoose(choice.name)}
        >
          <Icon name={choice.name} />
        </button>
      ))}
    </div>
  );
}
