// The card box rule of the canvas, written out independently of the interface as the tests' oracle, and the
// measurements of the drawn board and cards that the tests compare against it.
export const UNIT_WIDTH = 76;
export const UNIT_HEIGHT = 72;
export const FRAME_HEIGHT = 108;

const clamp = (value, low, high) => Math.min(high, Math.max(low, value));

/** Layout scale of the screen-fit canvas for a window of the given inner height. */
export function layoutScale(innerHeight, zoom = 1) {
  return clamp((innerHeight - 115) / 790, 0.55, 1) * zoom;
}

/** Where an expanded card stands, in viewport pixels, on a board drawn at `board` with layout scale `scale`. */
export function expectedCardBox(board, position, size, scale) {
  return {
    left: board.left + (position.x / 100) * board.width,
    top: board.top + (position.y / 100) * board.height,
    width: UNIT_WIDTH * size.width * scale,
    height: (FRAME_HEIGHT + UNIT_HEIGHT * size.height) * scale,
  };
}

/** Card position in percent of the board from a drawn card box. */
export function positionOf(board, box) {
  return {
    x: ((box.left - board.left) / board.width) * 100,
    y: ((box.top - board.top) / board.height) * 100,
  };
}

/**
 * Runs in the page: the drawn board, every card on it (in drawing order) and the window's inner size.
 * Boxes are plain {left, top, width, height} in viewport pixels.
 */
export function measureCanvas() {
  const box = (element) => {
    const rect = element.getBoundingClientRect();
    return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
  };
  const board = document.querySelector('.group-layout');
  if (!board) return null;
  return {
    innerWidth: window.innerWidth,
    innerHeight: window.innerHeight,
    board: box(board),
    cards: [...board.querySelectorAll('[data-group-id]')].map((card) => ({
      id: card.getAttribute('data-group-id'),
      box: box(card),
    })),
  };
}

/** Whether two boxes agree to within `tolerance` pixels on every side. */
export function boxesAgree(actual, expected, tolerance = 1.5) {
  return ['left', 'top', 'width', 'height'].every((key) => Math.abs(actual[key] - expected[key]) <= tolerance);
}

export function describeBox(box) {
  return `${box.left.toFixed(1)},${box.top.toFixed(1)} ${box.width.toFixed(1)}×${box.height.toFixed(1)}`;
}
