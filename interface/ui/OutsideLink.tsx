import type { MouseEvent, ReactNode } from "react";
import { hasHostBridge } from "../platform/host";
import { openOutside } from "../platform/downloads";

/**
 * A link to an outside page, opened in a separate window that gets no handle back: inside the
 * host the system browser opens it; in a browser the link's own new tab does.
 */
export function OutsideLink({ href, className, children }: { href: string; className?: string; children: ReactNode }) {
  function open(event: MouseEvent<HTMLAnchorElement>): void {
    if (!hasHostBridge()) return;
    event.preventDefault();
    openOutside(href);
  }
  return (
    <a href={href} className={className} target="_blank" rel="noopener noreferrer" onClick={open}>
      {children}
    </a>
  );
}
