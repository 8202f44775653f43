// The placement modes in the browser preview: Grid Snap settles a dragged card on the half-unit grid and shows
// the guide while dragging, the magnet pulls a card 12 px beside its neighbour, Location mode places the
// selected card at an anchor, and collapsing and hiding survive a reload.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describeBox, measureCanvas } from '../lib/canvas.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas, waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();

const withCanvas = (changes, body) => suite.withCanvas({ seed: suite.knownLayoutWith(changes) }, body);

const card = (page, id) => page.locator(`.group-layout [data-group-id="${id}"]`);

/** The card's box relative to the board's top-left corner, and the board's size. */
async function onBoard(page, id) {
  const measured = await page.evaluate(measureCanvas);
  const box = measured.cards.find((entry) => entry.id === id).box;
  return {
    board: measured.board,
    box: { ...box, left: box.left - measured.board.left, top: box.top - measured.board.top },
  };
}

async function pressGrip(page, id) {
  const grip = await card(page, id).locator('.group-title-drag').boundingBox();
  const x = grip.x + grip.width / 2;
  const y = grip.y + grip.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  return { x, y };
}

test('Grid Snap shows its guide while dragging and settles the card on 38 × 36 px steps', async () => {
  await withCanvas({ mode: 'grid' }, async (page) => {
    const start = await onBoard(page, 'focus');
    const press = await pressGrip(page, 'focus');
    await page.mouse.move(press.x + 133, press.y + 61, { steps: 12 });
    const board = page.locator('.group-layout');
    assert.equal(await board.evaluate((element) => element.classList.contains('is-snap-guide')), true);
    assert.equal(await board.evaluate((element) => element.style.getPropertyValue('--grid-x')), '38px');
    await page.mouse.up();

    const { box } = await onBoard(page, 'focus');
    const expectedLeft = Math.round((start.box.left + 133) / 38) * 38;
    const expectedTop = Math.round((start.box.top + 61) / 36) * 36;
    assert.ok(Math.abs(box.left - expectedLeft) < 0.75, `left ${box.left}, expected ${expectedLeft}`);
    assert.ok(Math.abs(box.top - expectedTop) < 0.75, `top ${box.top}, expected ${expectedTop}`);
    assert.equal(await board.evaluate((element) => element.classList.contains('is-snap-guide')), false);
  });
});

test('the magnet pulls a dragged card 12 px to the right of its neighbour and marks it while dragging', async () => {
  await withCanvas({ magnetEnabled: true }, async (page) => {
    const focus = await onBoard(page, 'focus');
    const connectors = await onBoard(page, 'connectors');
    const target = focus.box.left + focus.box.width + 12;
    const press = await pressGrip(page, 'connectors');
    await page.mouse.move(press.x + (target + 7 - connectors.box.left), press.y, { steps: 15 });
    assert.equal(await card(page, 'connectors').evaluate((element) => element.classList.contains('is-magnetized')), true);
    await page.mouse.up();

    const { box } = await onBoard(page, 'connectors');
    assert.ok(Math.abs(box.left - target) < 0.75, `left ${box.left}, expected ${target} (${describeBox(box)})`);
    assert.equal(await card(page, 'connectors').evaluate((element) => element.classList.contains('is-magnetized')), false);
  });
});

test('in Location mode the grip only selects, and an anchor places the selected card', async () => {
  await withCanvas({ mode: 'location' }, async (page) => {
    const start = await onBoard(page, 'tools');
    const press = await pressGrip(page, 'tools');
    await page.mouse.move(press.x + 120, press.y + 40, { steps: 8 });
    await page.mouse.up();
    assert.deepEqual((await onBoard(page, 'tools')).box, start.box);
    assert.equal(await page.locator('.location-picker').getAttribute('aria-label'), 'Place Daily Tools');
    const status = await page.locator('.location-picker-status').textContent();
    assert.equal(status.replace(/\s+/g, ' ').trim(), 'Placing Daily Tools');

    await page.locator('.location-picker').getByRole('button', { name: 'Center', exact: true }).click();
    const { board, box } = await onBoard(page, 'tools');
    assert.ok(Math.abs(box.left - (board.width - box.width) / 2) < 0.75, `left ${box.left}`);
    assert.ok(Math.abs(box.top - (board.height - box.height) / 2) < 0.75, `top ${box.top}`);
  });
});

test('a collapsed card and a hidden card stay so after a reload', async () => {
  await withCanvas({}, async (page) => {
    const scale = await page.evaluate(() =>
      Number(getComputedStyle(document.querySelector('.group-layout')).getPropertyValue('--layout-zoom')),
    );
    await card(page, 'focus').getByRole('button', { name: 'Collapse Focus Space' }).click();
    await card(page, 'social').getByRole('button', { name: 'Hide Social Desk' }).click();
    await waitForSaved(
      page,
      (saved) => saved.collapsedGroups?.focus === true && saved.hiddenGroupIds?.includes('social'),
      'collapse and hide saved',
    );

    await page.reload();
    await waitForCanvas(page);
    assert.equal(await card(page, 'social').count(), 0);
    assert.equal(await card(page, 'focus').getByRole('button', { name: 'Expand Focus Space' }).count(), 1);
    const { box } = await onBoard(page, 'focus');
    assert.ok(Math.abs(box.height - 72 * scale) < 0.75, `collapsed height ${box.height}`);
    assert.equal(await card(page, 'focus').locator('.item-grid, .resize-hit-area').count(), 0);
  });
});
