// Stored records of another shape or version in the browser preview. A Music Locker of another shape opens its step;
// a view that fails while drawing leaves its line in the panel while the canvas goes on and nothing is written; a
// workspace record of a newer version is never written over; text that does not parse is kept once under a backup
// key before defaults are written.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { savedWorkspace, waitForCanvas, waitForSaved, workspaceWriteCount, WORKSPACE_KEY } from '../lib/workspace.mjs';

const suite = previewSuite();
const BACKUP_KEY = 'nestglow-workspace-unreadable-v1';
const NEWER = 'This Workspace Was Saved By A Newer Nestglow. Changes Are Not Saved Here.';

async function openLocker(page) {
  await page.locator('.dock').getByRole('button', { name: 'All Apps' }).click();
  await page.locator('.app-drawer').getByRole('button', { name: 'Music Locker', exact: true }).click();
  const studio = page.locator('[data-panel-id="suno"]');
  await studio.waitFor();
  return studio;
}

const withLocker = (locker) => ({ ...suite.knownLayout, sunoWorkflow: { title: 'Night Drive', locker } });

for (const [name, locker, figures] of [
  ['a locker without assets', { folderName: 'Beats' }, ['0', '0', 'Ready']],
  ['assets that are no list', { folderName: 'Beats', assets: 'none' }, ['0', '0', 'Ready']],
  [
    'null, a number and half an entry among the assets',
    {
      folderName: 7,
      assets: [
        null,
        7,
        { label: 'No Id' },
        { id: 'half' },
        {
          id: 'suno-asset-1-a',
          label: 'Demo',
          kind: 'song',
          sourceUrl: 'https://example.com/demo.mp3',
          fileName: 'demo.mp3',
          addedAt: '2025-06-01T12:00:00.000Z',
          stored: false,
        },
      ],
    },
    ['2', '0', '—'],
  ],
]) {
  test(`the Locker step opens for a stored locker with ${name}`, async () => {
    await suite.withCanvas({ seed: withLocker(locker) }, async (page) => {
      const studio = await openLocker(page);
      assert.equal(await studio.locator('.suno-kicker').textContent(), 'Music Locker');
      assert.deepEqual(await studio.locator('.suno-locker-stat strong').allTextContents(), figures);
      assert.equal(await page.locator('.view-fault').count(), 0);
    });
  });
}

test('a panel whose view fails shows its line; the board and the dock go on, and the fault writes nothing', async () => {
  await suite.withCanvas(
    {
      seed: withLocker({
        folderName: 'Beats',
        assets: [
          {
            id: 'suno-asset-2-b',
            label: 'Mix',
            kind: 'song',
            fileName: '1-mix.wav',
            sizeBytes: 3145728,
            addedAt: '2025-06-01T12:00:00.000Z',
            stored: true,
          },
        ],
      }),
    },
    async (page) => {
      // A fault in drawing the size of a stored file, which only the Locker step shows with one decimal.
      await page.evaluate(() => {
        const toFixed = Number.prototype.toFixed;
        Number.prototype.toFixed = function failingToFixed(digits) {
          if (digits === 1) throw new TypeError('drawing failed');
          return toFixed.call(this, digits);
        };
      });
      await page.waitForTimeout(400);
      const writes = await workspaceWriteCount(page);
      const stored = await page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY);

      const studio = await openLocker(page);
      assert.equal(await studio.locator('.view-fault').textContent(), 'This Panel Hit A Problem And Was Closed.');
      assert.equal(await studio.getAttribute('class'), 'floating-panel view-fault-panel');
      assert.ok((await page.locator('.group-layout [data-group-id]').count()) > 0, 'the board is still drawn');

      await page.waitForTimeout(600);
      assert.equal(await workspaceWriteCount(page), writes, 'the fault wrote nothing');
      assert.equal(await page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY), stored);

      await page.getByRole('button', { name: 'Collapse Focus Space' }).click();
      await waitForSaved(page, (record) => record.collapsedGroups.focus === true, 'a card collapsed beside the failed panel');
      await page.locator('.dock').getByRole('button', { name: 'All Apps' }).click();
      await page.locator('.app-drawer').waitFor();
      assert.equal(await page.locator('[data-panel-id="suno"] .view-fault').count(), 1, 'the line stays while the rest is used');

      await studio.getByRole('button', { name: 'Close' }).click();
      await studio.waitFor({ state: 'detached' });
    },
  );
});

test('a record of a newer version is never written over: the run starts from defaults and says so', async () => {
  const seedText = JSON.stringify({ ...suite.knownLayout, version: 2, moodId: 'night', futureField: { kept: true } });
  await suite.withCanvas({ seedText, startSave: false }, async (page) => {
    const notice = page.locator('.workspace-notice');
    await notice.waitFor();
    assert.equal(await notice.textContent(), NEWER);
    assert.match(await page.locator('.desktop-canvas').getAttribute('class'), /\bmood-calm\b/, 'defaults in memory');

    await page.getByRole('button', { name: 'Collapse Focus Space' }).click();
    await page.getByRole('button', { name: 'Expand Focus Space' }).waitFor();
    await page.click('.moxi-start-trigger');
    assert.equal(await page.locator('.moxi-start-panel .workspace-status').textContent(), NEWER);
    await page.getByRole('menuitem', { name: 'Save Workspace Now' }).click();
    await page.waitForTimeout(600);
    await page.click('.moxi-start-trigger');
    assert.equal(await page.locator('.moxi-start-panel .workspace-status').textContent(), NEWER);

    assert.equal(await workspaceWriteCount(page), 0);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY), seedText);
  });
});

test('text that does not parse is kept once under the backup key before defaults are written', async () => {
  const first = '{"version":1,"moodId":"night","desktopId":';
  await suite.withCanvas({ seedText: first }, async (page) => {
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), BACKUP_KEY), first);
    const saved = await savedWorkspace(page);
    assert.deepEqual([saved.version, saved.moodId], [1, 'calm']);
    assert.equal(await page.locator('.workspace-notice').count(), 0);

    await page.evaluate((key) => localStorage.setItem(key, '{"second":'), WORKSPACE_KEY);
    await page.reload();
    await waitForCanvas(page);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), BACKUP_KEY), first, 'an existing backup is never replaced');
    assert.equal((await savedWorkspace(page)).version, 1);
  });
});
