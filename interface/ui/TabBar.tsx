import type { KeyboardEvent } from "react";
import { nextMenuIndex } from "./menuKeys";

export interface TabBarProps<Id extends string> {
  className: string;
  label: string;
  tabs: readonly { id: Id; label: string }[];
  current: Id;
  onSelect(id: Id): void;
}

/** A row of tabs: a press or the left and right arrows (with Home and End) choose one; only the current tab takes focus by Tab. */
export function TabBar<Id extends string>({ className, label, tabs, current, onSelect }: TabBarProps<Id>) {
  function keyInTabs(event: KeyboardEvent<HTMLDivElement>): void {
    const next = nextMenuIndex(
      event.key,
      tabs.findIndex((tab) => tab.id === current),
      tabs.length,
      "horizontal",
    );
    if (next === null) return;
    event.preventDefault();
    onSelect(tabs[next].id);
    (event.currentTarget.children[next] as HTMLElement | undefined)?.focus();
  }

  return (
    <div className={className} role="tablist" aria-label={label} onKeyDown={keyInTabs}>
      {tabs.map((tab) => (
        <button
          key={tab.id}
          type="button"
          role="tab"
          aria-selected={tab.id === current}
          tabIndex={tab.id === current ? 0 : -1}
          className={tab.id === current ? "is-active" : undefined}
          onClick={() => onSelect(tab.id)}
        >
          {tab.label}
        </button>
      ))}
    </div>
  );
}
