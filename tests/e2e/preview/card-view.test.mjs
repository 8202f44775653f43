// Card gestures and card settings in the browser preview: dragging by the grip (saved once, after the quiet
// period), resizing with its size readout and the Control aspect lock, the options menu (colour, outline, icon
// override, tabs) and a reload that brings everything back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { FRAME_HEIGHT, UNIT_HEIGHT, UNIT_WIDTH, boxesAgree, describeBox, layoutScale, measureCanvas, positionOf } from '../lib/canvas.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas, waitForNextSave, waitForSaved, workspaceWriteCount } from '../lib/workspace.mjs';

const AUTOSAVE_QUIET_MS = 180;
const ROSE = '#e98db9';

const suite = previewSuite();

const card = (page, id) => page.locator(`.group-layout [data-group-id="${id}"]`);

async function cardBox(page, id) {
  const measured = await page.evaluate(measureCanvas);
  return { board: measured.board, box: measured.cards.find((entry) => entry.id === id).box };
}

/** Presses at the centre of `locator` and moves the pointer by (dx, dy) in many small steps; the button stays down. */
async function pressAndMove(page, locator, dx, dy, steps = 30) {
  const box = await locator.boundingBox();
  assert.ok(box, 'the element to press is drawn');
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx, y + dy, { steps });
}

async function openMenu(page, id) {
  await card(page, id).locator('.group-more').click();
  const menu = card(page, id).locator('.card-options-menu');
  await menu.waitFor();
  return menu;
}

/** Labels of the tiles a card shows, in order (the "Soon" badge left out). */
function tileLabels(page, id) {
  return card(page, id).evaluate((root) =>
    [...root.querySelectorAll('.item-grid .desktop-item')].map((tile) => {
      const copy = tile.cloneNode(true);
      copy.querySelectorAll('.app-availability-badge, .item-icon').forEach((node) => node.remove());
      return copy.textContent.trim();
    }),
  );
}

/** Labels of a card's tabs in the tab strip and the label of the active one. */
function tabs(page, id) {
  return card(page, id).evaluate((root) => {
    const buttons = [...root.querySelectorAll('.card-tab-strip button:not(.card-tab-add)')];
    return {
      labels: buttons.map((button) => button.textContent.trim()),
      active: buttons.find((button) => button.classList.contains('is-active'))?.textContent.trim() ?? null,
    };
  });
}

const tileGlyph = (page, id, label) =>
  card(page, id).locator('.item-grid .desktop-item', { hasText: label }).locator('.item-icon svg').innerHTML();

const cardColour = (page, id) =>
  card(page, id).evaluate((root) => getComputedStyle(root).getPropertyValue('--card-color').trim().toLowerCase());

test('a card dragged by its grip follows the pointer and is saved once the pointer has been still for 180 ms', async () => {
  await suite.withCanvas({}, async (page) => {
    const before = await cardBox(page, 'focus');
    const writesBefore = await workspaceWriteCount(page);

    await pressAndMove(page, card(page, 'focus').locator('.group-title-drag'), 150, 40);
    await page.mouse.up();

    const after = await cardBox(page, 'focus');
    const expected = { ...before.box, left: before.box.left + 150, top: before.box.top + 40 };
    assert.ok(boxesAgree(after.box, expected), `card at ${describeBox(after.box)}, expected ${describeBox(expected)}`);

    // Every write during the drag must follow a pause of the pointer of at least the quiet period (a busy
    // machine may leave such pauses between moves), and exactly one write follows the last move.
    const { writes, pointerMoves } = await waitForNextSave(page, writesBefore);
    const lastMove = pointerMoves.at(-1);
    for (const write of writes.slice(writesBefore)) {
      const previousMove = pointerMoves.filter((at) => at < write.at).at(-1);
      assert.ok(
        write.at - previousMove >= AUTOSAVE_QUIET_MS - 5,
        `a write came ${(write.at - previousMove).toFixed(0)} ms after a pointer move`,
      );
    }
    const afterDrag = writes.filter((write) => write.at > lastMove);
    assert.equal(afterDrag.length, 1, 'one write follows the end of the drag');

    const saved = afterDrag[0].record;
    const drawn = positionOf(after.board, after.box);
    assert.ok(Math.abs(saved.positions.focus.x - drawn.x) < 0.2, `saved x ${saved.positions.focus.x}, drawn ${drawn.x}`);
    assert.ok(Math.abs(saved.positions.focus.y - drawn.y) < 0.3, `saved y ${saved.positions.focus.y}, drawn ${drawn.y}`);
  });
});

test('resizing from the east edge shows the size in units while the pointer is held', async () => {
  await suite.withCanvas({}, async (page) => {
    const tools = card(page, 'tools');
    await pressAndMove(page, tools.locator('.resize-east'), 100, 0);
    assert.equal((await tools.locator('.card-size-readout').textContent()).trim(), '5.5 × 3');
    await page.mouse.up();

    assert.equal(await tools.locator('.card-size-readout').count(), 0, 'the readout goes with the release');
    const { box } = await cardBox(page, 'tools');
    const scale = layoutScale(900);
    assert.ok(Math.abs(box.width - UNIT_WIDTH * 5.5 * scale) <= 1.5, `width ${box.width}`);
    assert.ok(Math.abs(box.height - (FRAME_HEIGHT + UNIT_HEIGHT * 3) * scale) <= 1.5, `height ${box.height}`);
  });
});

const CORNER_CASES = [
  { name: 'without Control each axis follows the pointer', control: false, readout: '5.5 × 3.5' },
  { name: 'with Control the larger change leads and the aspect ratio is kept', control: true, readout: '5.5 × 4.5' },
];

for (const { name, control, readout } of CORNER_CASES) {
  test(`resizing from a corner: ${name}`, async () => {
    await suite.withCanvas({}, async (page) => {
      const connectors = card(page, 'connectors');
      if (control) await page.keyboard.down('Control');
      await pressAndMove(page, connectors.locator('.resize-south-east'), 100, 30);
      assert.equal((await connectors.locator('.card-size-readout').textContent()).trim(), readout);
      await page.mouse.up();
      if (control) await page.keyboard.up('Control');

      const [width, height] = readout.split(' × ').map(Number);
      await waitForSaved(
        page,
        (record) => record.sizes?.connectors?.width === width && record.sizes.connectors.height === height,
        `connectors saved ${readout} units large`,
      );
    });
  });
}

test('the options menu sets the card colour and the outline', async () => {
  await suite.withCanvas({}, async (page) => {
    const menu = await openMenu(page, 'focus');
    await menu.locator('.card-tab-colors[aria-label="Card Color"] [aria-label="rose Card Color"]').click();
    await menu.getByRole('button', { name: 'Light Show', exact: true }).click();

    assert.equal(await cardColour(page, 'focus'), ROSE);
    assert.match(await card(page, 'focus').getAttribute('class'), /(^|\s)card-outline-lightshow(\s|$)/);
    assert.ok(await menu.isVisible(), 'choosing in the menu keeps it open');

    await waitForSaved(
      page,
      (record) => record.groupSettings?.focus?.cardColor === 'rose' && record.groupSettings.focus.outline === 'lightshow',
      'the rose colour and the light show outline of focus',
    );
  });
});

test('an app icon override replaces the tile glyph and Reset brings the original back', async () => {
  await suite.withCanvas({}, async (page) => {
    const original = await tileGlyph(page, 'focus', 'Project Notes');
    const menu = await openMenu(page, 'focus');
    const rocketChoice = menu.locator('[aria-label="Use Launch For Project Notes"]');
    const rocket = await rocketChoice.locator('svg').innerHTML();
    assert.notEqual(rocket, original);

    await rocketChoice.click();
    assert.equal(await tileGlyph(page, 'focus', 'Project Notes'), rocket);
    await waitForSaved(
      page,
      (record) => record.groupSettings?.focus?.itemIcons?.['Project Notes'] === 'rocket',
      'the rocket icon of Project Notes',
    );

    await menu.locator('.card-icon-picker-heading').getByRole('button', { name: 'Reset', exact: true }).click();
    assert.equal(await tileGlyph(page, 'focus', 'Project Notes'), original);
    await waitForSaved(
      page,
      (record) => record.groupSettings?.focus?.itemIcons?.['Project Notes'] === undefined,
      'Project Notes without an icon override',
    );
  });
});

test('tabs are added, renamed, filled with icons and removed from the options menu', async () => {
  await suite.withCanvas({}, async (page) => {
    const focusTiles = await tileLabels(page, 'focus');
    assert.deepEqual(focusTiles, ['Project Notes', 'Calendar', 'Quick Links', 'Ideas']);
    const menu = await openMenu(page, 'focus');

    await menu.getByRole('button', { name: 'Add Tab', exact: true }).click();
    assert.deepEqual(await tabs(page, 'focus'), { labels: ['Main', 'Tab 2'], active: 'Tab 2' });
    assert.deepEqual(await tileLabels(page, 'focus'), []);
    assert.equal(
      (await card(page, 'focus').locator('.card-tab-empty').textContent()).trim(),
      'This Tab Is Empty. Use The Card Menu To Add Icons Here.',
    );

    const label = menu.locator('.card-tab-label input');
    await label.fill('');
    assert.deepEqual(await tabs(page, 'focus'), { labels: ['Main', 'Untitled'], active: 'Untitled' });
    await label.pressSequentially('Evening Ideas And More Words');
    assert.equal((await label.inputValue()).length, 18);
    await label.fill('Later');
    assert.deepEqual(await tabs(page, 'focus'), { labels: ['Main', 'Later'], active: 'Later' });

    await menu.locator('.card-tab-items').getByRole('button', { name: 'Ideas', exact: true }).click();
    assert.deepEqual(await tileLabels(page, 'focus'), ['Ideas']);

    await menu.locator('[aria-label="Remove Later"]').click();
    assert.deepEqual(await tabs(page, 'focus'), { labels: ['Main'], active: 'Main' });
    assert.deepEqual(await tileLabels(page, 'focus'), focusTiles);
    assert.ok(await menu.locator('[aria-label="Remove Main"]').isDisabled(), 'the last tab cannot be removed');
  });
});

test('after a reload the cards come back as they were left', async () => {
  await suite.withCanvas({}, async (page) => {
    const menu = await openMenu(page, 'focus');
    await menu.locator('[aria-label="rose Card Color"]').click();
    await menu.getByRole('button', { name: 'Light Show', exact: true }).click();
    const rocket = await menu.locator('[aria-label="Use Launch For Project Notes"] svg').innerHTML();
    await menu.locator('[aria-label="Use Launch For Project Notes"]').click();
    await menu.getByRole('button', { name: 'Add Tab', exact: true }).click();
    await menu.locator('.card-tab-label input').fill('Later');
    await menu.locator('.card-tab-items').getByRole('button', { name: 'Ideas', exact: true }).click();
    await card(page, 'focus').locator('.group-more').click();
    await menu.waitFor({ state: 'detached' });

    await pressAndMove(page, card(page, 'social').locator('.group-title-drag'), -120, 60);
    await page.mouse.up();
    await pressAndMove(page, card(page, 'tools').locator('.resize-east'), 100, 0);
    await page.mouse.up();
    const left = await page.evaluate(measureCanvas);
    const moved = positionOf(left.board, left.cards.find((entry) => entry.id === 'social').box);
    await waitForSaved(
      page,
      (record) =>
        record.sizes?.tools?.width === 5.5 &&
        Math.abs(record.positions?.social?.x - moved.x) < 0.2 &&
        record.groupSettings?.focus?.tabs?.[1]?.label === 'Later' &&
        record.groupSettings.focus.itemTabIds?.Ideas === record.groupSettings.focus.tabs[1].id,
      'every change made before the reload',
    );

    await page.reload();
    await waitForCanvas(page);

    const back = await page.evaluate(measureCanvas);
    for (const { id, box } of left.cards) {
      const now = back.cards.find((entry) => entry.id === id);
      assert.ok(boxesAgree(now.box, box), `${id} at ${describeBox(now.box)}, was ${describeBox(box)}`);
    }
    assert.equal(await cardColour(page, 'focus'), ROSE);
    assert.match(await card(page, 'focus').getAttribute('class'), /(^|\s)card-outline-lightshow(\s|$)/);
    assert.deepEqual(await tabs(page, 'focus'), { labels: ['Main', 'Later'], active: 'Later' });
    assert.deepEqual(await tileLabels(page, 'focus'), ['Ideas']);

    const reopened = await openMenu(page, 'focus');
    await reopened.locator('.card-tab-manager').getByRole('button', { name: 'Main', exact: true }).click();
    assert.deepEqual(await tileLabels(page, 'focus'), ['Project Notes', 'Calendar', 'Quick Links']);
    assert.equal(await tileGlyph(page, 'focus', 'Project Notes'), rocket);
  });
});
