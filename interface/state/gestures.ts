// The card gesture slice's first value: no drag, no resize, no magnet line, no grid guide. The
// board's gestures change it (see the canvas layout operations).

import type { GestureView, MagnetFlags } from "./types";

export const noMagnet: MagnetFlags = { horizontal: false, vertical: false };

export const noGesture: GestureView = { resizingGroupId: null, dragging: false, magnet: noMagnet, snapGuide: { x: 0, y: 0 } };
