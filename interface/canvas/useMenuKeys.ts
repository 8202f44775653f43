import { useEffect, useLayoutEffect, useRef, type FocusEvent, type KeyboardEvent } from "react";
import { OPENING_KEYS, nextMenuIndex } from "../ui/menuKeys";

/** The items the keys move among: enabled menu entries, in document order. */
const ITEM_SELECTOR = '[role="menuitem"], [role="menuitemradio"], [role="menuitemcheckbox"]';

function menuItems(menu: HTMLElement | null): HTMLElement[] {
  if (!menu) return [];
  return [...menu.querySelectorAll<HTMLElement>(ITEM_SELECTOR)].filter(
    (item) => !item.hasAttribute("disabled") && item.getAttribute("aria-disabled") !== "true",
  );
}

function isTextField(target: EventTarget): boolean {
  return target instanceof HTMLElement && (target.matches("input, textarea, select") || target.isContentEditable);
}

function focusLeftThePage(): boolean {
  const active = document.activeElement;
  return active === null || active === document.body;
}

export interface MenuKeysOptions {
  /** Toggles the menu; without it the menu has no trigger (it is opened some other way). */
  toggle?: () => void;
  /** Puts focus on the menu itself when it opens, so the arrows work at once. */
  focusMenuOnOpen?: boolean;
}

/**
 * The usual menu keys for one menu: on its trigger Enter, Space and ArrowDown open it with focus
 * on the first item; inside it the arrows (wrapping), Home and End move focus among the items,
 * while text fields keep their keys. When the menu closes while focus was inside, focus returns
 * to the trigger (or, for a menu without one, to the element that had focus before it opened).
 */
export function useMenuKeys<Trigger extends HTMLElement = HTMLButtonElement, Menu extends HTMLElement = HTMLDivElement>(
  open: boolean,
  { toggle, focusMenuOnOpen = false }: MenuKeysOptions = {},
) {
  const trigger = useRef<Trigger>(null);
  const menu = useRef<Menu>(null);
  const focusFirstOnOpen = useRef(false);
  const focusWasInside = useRef(false);
  const returnTo = useRef<HTMLElement | null>(null);

  useLayoutEffect(() => {
    if (open) {
      returnTo.current = trigger.current ?? (document.activeElement as HTMLElement | null);
      return;
    }
    if (focusWasInside.current && focusLeftThePage()) returnTo.current?.focus();
    focusWasInside.current = false;
    returnTo.current = null;
  }, [open]);

  useEffect(() => {
    if (!open) return;
    if (focusFirstOnOpen.current) menuItems(menu.current)[0]?.focus();
    else if (focusMenuOnOpen) menu.current?.focus();
    focusFirstOnOpen.current = false;
  }, [open, focusMenuOnOpen]);

  const triggerProps = {
    ref: trigger,
    "aria-haspopup": "menu" as const,
    "aria-expanded": open,
    onKeyDown(event: KeyboardEvent) {
      if (!toggle || !OPENING_KEYS.includes(event.key)) return;
      event.preventDefault();
      if (open && event.key === "ArrowDown") {
        menuItems(menu.current)[0]?.focus();
        return;
      }
      focusFirstOnOpen.current = !open;
      toggle();
    },
  };

  const menuProps = {
    ref: menu,
    tabIndex: focusMenuOnOpen ? -1 : undefined,
    onFocus() {
      focusWasInside.current = true;
    },
    onBlur(event: FocusEvent) {
      const next = event.relatedTarget;
      if (next instanceof Node && !menu.current?.contains(next)) focusWasInside.current = false;
    },
    onKeyDown(event: KeyboardEvent) {
      if (isTextField(event.target)) return;
      const items = menuItems(menu.current);
      const index = nextMenuIndex(event.key, items.indexOf(document.activeElement as HTMLElement), items.length);
      if (index === null) return;
      event.preventDefault();
      items[index].focus();
    },
  };

  return { triggerProps, menuProps };
}
