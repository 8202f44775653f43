import { Component, type ReactNode } from "react";

export const PANEL_FAULT_LINE = "This Panel Hit A Problem And Was Closed.";
export const BOARD_FAULT_LINE = "This Desktop Hit A Problem And Could Not Be Shown.";

interface ViewBoundaryProps {
  /** What stands in the view's place once it has failed. */
  fallback: ReactNode;
  children: ReactNode;
}

/**
 * Keeps a fault inside one view: when drawing the view throws, the fallback takes its place and
 * everything around it goes on working. Nothing in the state changes, so nothing is saved
 * because of the fault. Drawn anew (opening a closed panel again) the view gets a new try.
 */
export class ViewBoundary extends Component<ViewBoundaryProps, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  render(): ReactNode {
    return this.state.failed ? this.props.fallback : this.props.children;
  }
}
