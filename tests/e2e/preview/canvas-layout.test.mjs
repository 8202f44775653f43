// The canvas in the browser preview: which cards desktop-1 draws, where each card stands for a known window size,
// and how the layout scale follows the window height.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { UNIT_WIDTH, boxesAgree, describeBox, expectedCardBox, layoutScale, measureCanvas } from '../lib/canvas.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { savedWorkspace } from '../lib/workspace.mjs';

// desktop-1's groups in catalogue order, which is also the drawing order.
const DESKTOP_1_CARDS = ['focus', 'creative', 'tools', 'social', 'connectors'];

const suite = previewSuite();

function assertCardsFollowTheRule(measured, layout, zoom) {
  const scale = layoutScale(measured.innerHeight, zoom);
  assert.deepEqual(
    measured.cards.map((card) => card.id),
    DESKTOP_1_CARDS,
  );
  for (const card of measured.cards) {
    const expected = expectedCardBox(measured.board, layout.positions[card.id], layout.sizes[card.id], scale);
    assert.ok(
      boxesAgree(card.box, expected),
      `${card.id} is drawn at ${describeBox(card.box)}, the rule gives ${describeBox(expected)} (scale ${scale.toFixed(4)})`,
    );
  }
}

test('a new workspace opens desktop-1 with its five cards in catalogue order', async () => {
  await suite.withCanvas({ seed: null }, async (page) => {
    const measured = await page.evaluate(measureCanvas);
    assert.deepEqual(
      measured.cards.map((card) => card.id),
      DESKTOP_1_CARDS,
    );
  });
});

const BOARD_VIEWPORTS = [
  { width: 1440, height: 900 },
  { width: 1280, height: 700 },
  { width: 1920, height: 1080 },
];

for (const viewport of BOARD_VIEWPORTS) {
  test(`the board fills the content column between top bar and dock at ${viewport.width} × ${viewport.height}`, async () => {
    await suite.withCanvas({ viewport, seed: null }, async (page) => {
      const { board } = await page.evaluate(measureCanvas);
      const width = Math.min(1460, viewport.width - 48);
      const topPadding = Math.min(36, Math.max(16, 0.034 * viewport.height));
      const height = viewport.height - 78 - topPadding - 92;
      const expected = { left: (viewport.width - width) / 2, top: 78 + topPadding, width, height };
      assert.ok(boxesAgree(board, expected), `board at ${describeBox(board)}, expected ${describeBox(expected)}`);
    });
  });
}

const LAYOUT_CASES = [
  { name: 'a new workspace at 1440 × 900', viewport: { width: 1440, height: 900 }, seed: null, zoom: 1 },
  { name: 'a new workspace at 1280 × 700', viewport: { width: 1280, height: 700 }, seed: null, zoom: 1 },
  { name: 'a saved layout at 1440 × 900', viewport: { width: 1440, height: 900 }, seed: 'known', zoom: 1 },
  { name: 'a saved layout at 1280 × 700', viewport: { width: 1280, height: 700 }, seed: 'known', zoom: 1 },
  { name: 'a saved layout at 1280 × 700, zoom 1.2', viewport: { width: 1280, height: 700 }, seed: 'known', zoom: 1.2 },
  { name: 'a saved layout at 1366 × 460 (smallest scale)', viewport: { width: 1366, height: 460 }, seed: 'known', zoom: 0.8 },
];

for (const { name, viewport, seed, zoom } of LAYOUT_CASES) {
  test(`cards stand at the card box rule's boxes: ${name}`, async () => {
    const record = seed === null ? null : { ...suite.knownLayout, layoutZoom: zoom };
    await suite.withCanvas({ viewport, seed: record }, async (page) => {
      // A new workspace is checked against the layout it saved at start-up.
      const layout = record ?? (await savedWorkspace(page));
      assertCardsFollowTheRule(await page.evaluate(measureCanvas), layout, zoom);
    });
  });
}

test('the layout scale follows the window height as the window is resized', async () => {
  await suite.withCanvas({}, async (page) => {
    for (const viewport of [
      { width: 1440, height: 900 },
      { width: 1440, height: 640 },
      { width: 1200, height: 760 },
      { width: 1440, height: 900 },
    ]) {
      await page.setViewportSize(viewport);
      const focusWidth = UNIT_WIDTH * suite.knownLayout.sizes.focus.width * layoutScale(viewport.height);
      const measured = await waitFor(
        async () => {
          const now = await page.evaluate(measureCanvas);
          const focus = now.cards.find((card) => card.id === 'focus');
          return now.innerHeight === viewport.height && Math.abs(focus.box.width - focusWidth) <= 1.5 && now;
        },
        { message: `the cards to be redrawn for ${viewport.width} × ${viewport.height}`, timeoutMs: 3000 },
      ).catch(() => page.evaluate(measureCanvas));
      assertCardsFollowTheRule(measured, suite.knownLayout, 1);
    }
  });
});

test('at 800 px or less the cards stack in one full-width column, 16 px apart, in catalogue order', async () => {
  await suite.withCanvas({ viewport: { width: 700, height: 800 }, seed: suite.knownLayout }, async (page) => {
    const measured = await page.evaluate(measureCanvas);
    assert.deepEqual(
      measured.cards.map((card) => card.id),
      DESKTOP_1_CARDS,
    );
    for (const [index, { id, box }] of measured.cards.entries()) {
      assert.ok(
        Math.abs(box.left - measured.board.left) < 1 && Math.abs(box.width - measured.board.width) < 1,
        `${id} spans the column: ${describeBox(box)}`,
      );
      assert.ok(box.height >= 229 - 0.5, `${id} is ${box.height} px high`);
      if (index > 0) {
        const above = measured.cards[index - 1].box;
        assert.ok(
          Math.abs(box.top - (above.top + above.height) - 16) < 1,
          `${id} starts ${box.top - above.top - above.height} px below the card above`,
        );
      }
    }
    const saved = await savedWorkspace(page);
    assert.deepEqual(saved.positions.focus, suite.knownLayout.positions.focus, 'stacking leaves the stored positions alone');
  });
});
