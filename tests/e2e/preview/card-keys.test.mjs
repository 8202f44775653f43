// Moving and resizing a card with the keyboard in the browser preview: the arrow keys move the focused card by half
// a unit and Shift with the arrows resizes it by half a unit, saved like a pointer gesture; keys typed into a field
// of the card leave it where it is.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { UNIT_WIDTH, layoutScale, measureCanvas } from '../lib/canvas.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { savedWorkspace, waitForNextSave, waitForSaved, workspaceWriteCount } from '../lib/workspace.mjs';

const suite = previewSuite();

const focusCard = (page) => page.locator('.group-layout [data-group-id="focus"]');

test('two presses of the right arrow on the grip move Focus Space one unit right, and the move is saved', async () => {
  await suite.withCanvas({}, async (page) => {
    const { board } = await page.evaluate(measureCanvas);
    const unit = UNIT_WIDTH * layoutScale(900);
    await focusCard(page).locator('.group-title-drag').focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');

    const moved = (record) => ((record.positions.focus.x - 2) / 100) * board.width;
    const saved = await waitForSaved(page, (record) => moved(record) > unit * 0.75, 'Focus Space moved right');
    assert.ok(Math.abs(moved(saved) - unit) < 0.01, `moved ${moved(saved)} px, one unit is ${unit} px`);
    assert.equal(saved.positions.focus.y, 4);
    assert.deepEqual(saved.sizes.focus, { width: 5.5, height: 3 });
    assert.match(await focusCard(page).getAttribute('class'), /\bis-selected\b/);
  });
});

test('Shift and the right arrow on the card make it half a unit wider, with the size readout while Shift is held', async () => {
  await suite.withCanvas({}, async (page) => {
    await focusCard(page).focus();
    await page.keyboard.down('Shift');
    await page.keyboard.press('ArrowRight');
    assert.equal((await focusCard(page).locator('.card-size-readout').textContent()).trim(), '6 × 3');

    const saved = await waitForSaved(page, (record) => record.sizes.focus.width === 6, 'Focus Space 6 units wide');
    assert.deepEqual(saved.sizes.focus, { width: 6, height: 3 });
    assert.deepEqual(saved.positions.focus, { x: 2, y: 4 });

    await page.keyboard.press('ArrowUp');
    assert.equal((await focusCard(page).locator('.card-size-readout').textContent()).trim(), '6 × 2.5');
    await page.keyboard.up('Shift');
    assert.equal(await focusCard(page).locator('.card-size-readout').count(), 0, 'the readout goes with Shift');
    await waitForSaved(page, (record) => record.sizes.focus.height === 2.5, 'Focus Space 2.5 rows high');
  });
});

test('arrow keys typed into a field of the card leave the card where it is', async () => {
  await suite.withCanvas({}, async (page) => {
    await focusCard(page).locator('.group-more').click();
    const field = focusCard(page).locator('.card-options-menu .card-tab-label input');
    await field.focus();
    const writes = await workspaceWriteCount(page);
    for (const key of ['ArrowLeft', 'ArrowRight', 'Shift+ArrowLeft', 'ArrowUp', 'ArrowDown']) await page.keyboard.press(key);
    await page.keyboard.type('!');
    await waitForNextSave(page, writes);

    const saved = await savedWorkspace(page);
    assert.deepEqual(saved.positions.focus, { x: 2, y: 4 });
    assert.deepEqual(saved.sizes.focus, { width: 5.5, height: 3 });
    assert.match(await field.inputValue(), /!/);
    assert.equal(await focusCard(page).locator('.card-size-readout').count(), 0);
  });
});
