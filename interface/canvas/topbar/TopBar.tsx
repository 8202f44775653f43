import { LayoutPanel } from "../layoutPanel/LayoutPanel";
import { Clock } from "./Clock";
import { DesktopMenu } from "./DesktopMenu";
import { EditLayoutTrigger } from "./EditLayoutTrigger";
import { MoodMenu } from "./MoodMenu";
import { ProfileMenu } from "./ProfileMenu";
import { StartMenu } from "./StartMenu";

/**
 * The top bar: brand, clock, start menu, then the actions (desktop and mood switchers, Edit
 * Layout trigger, profile menu). The Edit Layout panel is drawn here so it shares the bar's layer.
 */
export function TopBar() {
  return (
    <header className="topbar">
      <a className="brand" href="#top" aria-label="Nestglow Home">
        <span className="brand-mark" aria-hidden="true">
          ✦
        </span>
        <span className="brand-name">Nestglow</span>
      </a>
      <Clock />
      <StartMenu />
      <div className="topbar-actions">
        <DesktopMenu />
        <MoodMenu />
        <EditLayoutTrigger />
        <ProfileMenu />
      </div>
      <LayoutPanel />
    </header>
  );
}
