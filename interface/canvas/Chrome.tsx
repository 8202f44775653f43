import { ContextMenu } from "./ContextMenu";
import { Dock } from "./Dock";
import { AppDrawer } from "./drawer/AppDrawer";
import { FloatingPanels } from "./panels/FloatingPanels";
import { WorkspaceNotice } from "./WorkspaceNotice";

/** Everything drawn over the board after the canvas content, in stacking order. */
export function Overlays() {
  return (
    <>
      <AppDrawer />
      <Dock />
      <ContextMenu />
      <FloatingPanels />
      <WorkspaceNotice />
    </>
  );
}
