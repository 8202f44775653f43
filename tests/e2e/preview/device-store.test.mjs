// A full device store in the browser preview: the store is filled to its quota after start-up, then the user acts.
// Collapsing a card says the store is full where the user is working, not only in the start menu; a snapshot that
// could not be stored is not listed and the refusal shows beside the button that was pressed; a chat exchange says
// in the companion status line that it is kept only until Nestglow closes. Nothing stored before is lost.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { waitFor } from '../lib/processes.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { emptyDeviceStoreFiller, fillDeviceStore, savedWorkspace, waitForSaved, WORKSPACE_KEY } from '../lib/workspace.mjs';

const suite = previewSuite({ runtime: { models: ['qwen2.5:0.5b'] } });
const SNAPSHOTS_KEY = 'nestglow-local-snapshots-v1';
const CHAT_KEY = 'nestglow-moxi-chat-v1';
const FULL = 'Device Storage Is Full. Recent Changes Are Kept Until Nestglow Closes.';
const SNAPSHOT_FULL = 'Device Storage Is Full, So The Snapshot Was Not Saved.';
/** The texts under the program's own keys, to compare before and after the store filled. */
const storedTexts = (page) =>
  page.evaluate(
    (keys) => Object.fromEntries(keys.map((key) => [key, localStorage.getItem(key)])),
    [WORKSPACE_KEY, SNAPSHOTS_KEY, CHAT_KEY],
  );

test('collapsing a card on a full store says so over the canvas and in the start menu; the stored record stays', async () => {
  await suite.withCanvas({}, async (page) => {
    const notice = page.locator('.workspace-notice');
    assert.equal(await notice.count(), 0);
    const stored = await storedTexts(page);
    assert.ok((await fillDeviceStore(page)) > 0);

    await page.getByRole('button', { name: 'Collapse Focus Space' }).click();
    await notice.waitFor({ timeout: 5000 });
    assert.equal(await notice.textContent(), FULL);
    assert.equal(await notice.getAttribute('role'), 'status');
    assert.equal(await page.locator('.moxi-start-panel').count(), 0, 'the start menu stayed closed');
    await page.click('.moxi-start-trigger');
    assert.equal(await page.locator('.moxi-start-panel .workspace-status').textContent(), FULL);
    assert.deepEqual(await storedTexts(page), stored, 'nothing stored before the store filled is lost');

    await page.keyboard.press('Escape');
    await emptyDeviceStoreFiller(page);
    await page.getByRole('button', { name: 'Expand Focus Space' }).click();
    await page.getByRole('button', { name: 'Collapse Focus Space' }).click();
    await waitForSaved(page, (record) => record.collapsedGroups.focus === true, 'the collapsed card once the store has room');
    await notice.waitFor({ state: 'detached', timeout: 5000 });
  });
});

test('a snapshot saved on a full store is not listed, and the refusal shows on the Backups tab and in the Studio', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.edit-layout-trigger');
    await page.getByRole('tab', { name: 'Backups', exact: true }).click();
    const backups = page.getByRole('region', { name: 'Snapshots And Backups' });
    await backups.getByRole('button', { name: 'Save Local Snapshot' }).click();
    await backups.locator('.snapshot-row').waitFor();
    const stored = await storedTexts(page);
    assert.equal(JSON.parse(stored[SNAPSHOTS_KEY]).length, 1);

    assert.ok((await fillDeviceStore(page)) > 0);
    await backups.getByRole('button', { name: 'Save Local Snapshot' }).click();
    const refusal = backups.locator('.store-refusal');
    await refusal.waitFor({ timeout: 5000 });
    assert.equal(await refusal.textContent(), SNAPSHOT_FULL);
    assert.equal(await backups.locator('.snapshot-row').count(), 1, 'only the stored snapshot is listed');
    assert.deepEqual(await storedTexts(page), stored);

    await page.keyboard.press('Escape');
    await page.locator('.moxi-start-trigger').click();
    await page.locator('.moxi-start-panel').getByText('Open Companion Studio', { exact: true }).click();
    const studio = page.locator('.companion-editor');
    await studio.getByRole('button', { name: 'Save Companion To Snapshot' }).click();
    await studio.locator('.store-refusal').waitFor({ timeout: 5000 });
    assert.equal(await studio.locator('.store-refusal').textContent(), SNAPSHOT_FULL);
    assert.equal(await studio.isVisible(), true, 'the Studio stays open');
    assert.deepEqual(await storedTexts(page), stored);

    await emptyDeviceStoreFiller(page);
    await studio.getByRole('button', { name: 'Save Companion To Snapshot' }).click();
    await studio.waitFor({ state: 'detached' });
    assert.equal(JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SNAPSHOTS_KEY)).length, 2);
  });
});

test('a chat exchange on a full store says in the companion status line that it is kept until Nestglow closes', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.locator('.moxi-start-trigger').click();
    await page.locator('.moxi-start-panel').getByText('Pop Out Companion', { exact: true }).click();
    const popout = page.locator('.companion-popout');
    const status = popout.locator('.companion-work [role="status"]');
    await popout.locator('.companion-work [role="status"]', { hasText: '1 Local Model Ready' }).waitFor({ timeout: 5000 });
    await popout.getByRole('button', { name: 'Open Chat And Companion Tools' }).click();
    const stored = await storedTexts(page);
    assert.ok((await fillDeviceStore(page)) > 0);

    await popout.getByLabel('Message Moxi').fill('Remember this');
    await popout.getByRole('button', { name: 'Send' }).click();
    await popout.locator('.moxi-message-assistant').waitFor({ timeout: 5000 });
    await waitFor(async () => (await status.textContent()) === 'Device Storage Is Full. This Conversation Is Kept Until Nestglow Closes.', {
      message: 'the full store in the companion status line',
      timeoutMs: 5000,
    });
    assert.deepEqual(await popout.locator('.moxi-message').allTextContents(), ['YouRemember this', 'MoxiHeard: Remember this']);
    assert.deepEqual(await storedTexts(page), stored);
    assert.equal((await savedWorkspace(page)).version, 1);
  });
});
