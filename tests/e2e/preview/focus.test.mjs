// The focus timer in the browser preview: started from the start menu it switches the canvas to the focus mood,
// and after a reload it is still running towards the same end; pressed again it starts over from the time left.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { savedWorkspace, waitForCanvas, waitForNextSave, waitForSaved, workspaceWriteCount } from '../lib/workspace.mjs';

const suite = previewSuite();

async function pressStartEntry(page, name) {
  await page.click('.moxi-start-trigger');
  await page.getByRole('menuitem', { name, exact: true }).click();
  await page.locator('.moxi-start-panel').waitFor({ state: 'detached' });
}

const canvasClasses = (page) => page.locator('.desktop-canvas').getAttribute('class');

test('a focus session started from the start menu survives a reload and restarts from the time left', async () => {
  await suite.withCanvas({}, async (page) => {
    await pressStartEntry(page, 'Start Focus Session');
    const started = await waitForSaved(page, (record) => record.focusSession?.active === true, 'a running focus session');
    assert.equal(started.focusSession.remainingSeconds, 1500);
    assert.equal(started.moodId, 'focus');
    assert.match(await canvasClasses(page), /(^|\s)mood-focus(\s|$)/);
    const { endsAt } = started.focusSession;

    // The time left is shown rounded up, so it drops below 1500 only once a whole second has passed.
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, endsAt - 1_500_000 + 1_100 - Date.now())));
    await page.reload();
    await waitForCanvas(page);
    assert.match(await canvasClasses(page), /(^|\s)mood-focus(\s|$)/);
    const reloaded = await savedWorkspace(page);
    assert.equal(reloaded.focusSession.active, true);
    assert.equal(reloaded.focusSession.endsAt, endsAt);
    assert.ok(reloaded.focusSession.remainingSeconds < 1500, `${reloaded.focusSession.remainingSeconds} seconds left after the reload`);

    const writes = await workspaceWriteCount(page);
    await pressStartEntry(page, 'Focus Session Running');
    const restarted = (await waitForNextSave(page, writes)).writes.at(-1).record;
    const moved = restarted.focusSession.endsAt - endsAt;
    assert.ok(moved >= 0 && moved < 1000, `the end moved by ${moved} ms`);
    assert.equal(restarted.focusSession.active, true);
  });
});
