// Location placement in the real window: every anchor of the picker puts the selected card at its place on the
// board as drawn, the centre ones halfway along the free room.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, clickButton, isPresent } from '../lib/ui.mjs';

const harness = hostSuite();

// Share of the free room along each axis, by anchor label.
const ANCHORS = [
  ['top-left', 0, 0],
  ['top-center', 0.5, 0],
  ['top-right', 1, 0],
  ['left-center', 0, 0.5],
  ['center', 0.5, 0.5],
  ['right-center', 1, 0.5],
  ['bottom-left', 0, 1],
  ['bottom-center', 0.5, 1],
  ['bottom-right', 1, 1],
];

const measure = (session) =>
  session.execute(`
    const box = (element) => { const r = element.getBoundingClientRect(); return { left: r.left, top: r.top, width: r.width, height: r.height }; };
    return { card: box(document.querySelector('.group-layout [data-group-id="focus"]')), board: box(document.querySelector('.group-layout')) };`);

const placed = ({ card, board }, shareX, shareY) =>
  Math.abs(card.left - (board.left + Math.max(0, board.width - card.width) * shareX)) < 1 &&
  Math.abs(card.top - (board.top + Math.max(0, board.height - card.height) * shareY)) < 1;

test('each location anchor places the selected card at its share of the free room', async () => {
  const session = await harness.current();
  await click(session, '.edit-layout-trigger');
  await clickButton(session, '.placement-modes', 'Location');
  await waitFor(() => isPresent(session, '.location-picker'), { message: 'the location picker' });
  await click(session, '.edit-layout-trigger');
  await waitFor(async () => !(await isPresent(session, '.layout-panel')), { message: 'the Edit Layout panel to close' });

  for (const [id, shareX, shareY] of ANCHORS) {
    await click(session, `.location-picker .location-${id}`);
    // The card may glide to its place; it counts as placed once it stands there.
    const at = await waitFor(
      async () => {
        const boxes = await measure(session);
        return placed(boxes, shareX, shareY) ? boxes : null;
      },
      { message: `the card to stand at ${id}`, timeoutMs: 3000, intervalMs: 50 },
    ).catch(async () => measure(session));
    assert.ok(
      placed(at, shareX, shareY),
      `${id}: card at (${at.card.left}, ${at.card.top}) on a board at (${at.board.left}, ${at.board.top}), ${at.board.width} × ${at.board.height}`,
    );
  }
});
