// The Edit Layout panel in the browser preview, opened from the top bar's Edit Layout trigger: dragging its
// header detaches it at (34, 94) and it then follows the pointer inside the window; the tab keys; the Layout
// tab's zoom and icon-size buttons and hidden cards; the Moods tab; saving a 21st snapshot keeps the newest
// twenty; restoring a snapshot brings values back.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas, waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();
const SNAPSHOTS_KEY = 'nestglow-local-snapshots-v1';

async function withPanel(changes, body, { snapshots = null } = {}) {
  await suite.withCanvas({ seed: suite.knownLayoutWith(changes) }, async (page) => {
    if (snapshots !== null) {
      await page.evaluate(([key, text]) => localStorage.setItem(key, text), [SNAPSHOTS_KEY, JSON.stringify(snapshots)]);
      await page.reload();
      await waitForCanvas(page);
    }
    await page.click('.edit-layout-trigger');
    await page.waitForSelector('.layout-panel');
    await body(page);
  });
}

/** The panel's corner once its motions (under reduced motion, a 0.01 ms step of every change) have finished. */
const panelCorner = (page) =>
  page.locator('.layout-panel').evaluate(async (panel) => {
    await Promise.all(panel.getAnimations().map((animation) => animation.finished));
    const { left, top } = panel.getBoundingClientRect();
    return { x: Math.round(left), y: Math.round(top), detached: panel.classList.contains('is-detached') };
  });

const showTab = (page, name) => page.getByRole('tab', { name, exact: true }).click();

test('dragging the attached header detaches the panel at (34, 94), then it follows the pointer within the window', async () => {
  await withPanel({}, async (page) => {
    const attached = await panelCorner(page);
    assert.equal(attached.detached, false);
    assert.equal(attached.y, 78 + 9);
    const width = await page.locator('.layout-panel').evaluate((panel) => panel.getBoundingClientRect().right);
    assert.equal(Math.round(1440 - width), 58, 'right edge 4 % of the width from the window edge');

    const title = await page.locator('.layout-panel-title').boundingBox();
    const press = { x: title.x + 10, y: title.y + title.height / 2 };
    await page.mouse.move(press.x, press.y);
    await page.mouse.down();
    assert.deepEqual(await panelCorner(page), { x: 34, y: 94, detached: true });

    await page.mouse.move(press.x + 40, press.y + 25, { steps: 4 });
    assert.deepEqual(await panelCorner(page), { x: 74, y: 119, detached: true });

    await page.mouse.move(press.x - 900, press.y - 900, { steps: 4 });
    assert.deepEqual(await panelCorner(page), { x: 12, y: 72, detached: true });
    await page.mouse.move(press.x + 3000, press.y + 3000, { steps: 4 });
    assert.deepEqual(await panelCorner(page), { x: 1440 - 350, y: 900 - 170, detached: true });
    await page.mouse.up();

    await page.getByRole('button', { name: 'Attach To Header' }).click();
    assert.deepEqual(await panelCorner(page), attached);
    await page.getByRole('button', { name: 'Detach Panel' }).click();
    assert.deepEqual(await panelCorner(page), { x: 1090, y: 730, detached: true });
  });
});

test('pressing a header button never starts a drag, and × closes the panel', async () => {
  await withPanel({}, async (page) => {
    const before = await panelCorner(page);
    const close = page.getByRole('button', { name: 'Close Edit Layout' });
    const box = await close.boundingBox();
    await page.mouse.move(box.x + 5, box.y + 5);
    await page.mouse.down();
    await page.mouse.move(box.x - 100, box.y + 100, { steps: 3 });
    assert.deepEqual(await panelCorner(page), before);
    await page.mouse.move(box.x + 5, box.y + 5);
    await page.mouse.up();
    assert.equal(await page.locator('.layout-panel').count(), 0);
  });
});

test('the tabs follow the arrow keys, Home and End', async () => {
  await withPanel({}, async (page) => {
    await page.getByRole('tab', { name: 'Layout', exact: true }).focus();
    const focusedTab = () => page.evaluate(() => document.activeElement.textContent);
    const selectedTab = () => page.locator('.layout-tabs [aria-selected="true"]').textContent();
    const seen = [];
    for (const key of ['ArrowRight', 'ArrowRight', 'End', 'ArrowRight', 'ArrowLeft', 'Home']) {
      await page.keyboard.press(key);
      seen.push([await focusedTab(), await selectedTab()]);
    }
    const tabs = ['Moods', 'Desktops', 'Safety', 'Layout', 'Safety', 'Layout'];
    assert.deepEqual(
      seen,
      tabs.map((tab) => [tab, tab]),
    );
    await page.keyboard.press('ArrowRight');
    assert.equal(await page.locator('.curator-section').getAttribute('aria-label'), 'Mood Management');
  });
});

test('zoom steps read 90 %, 80 %, 80 % and are saved; an icon size of 0.9 marks no size button', async () => {
  await withPanel({ cardUiScale: 0.9 }, async (page) => {
    const marked = page.locator('.layout-section[aria-label="Card And Icon Accessibility Controls"] button.is-active');
    assert.equal(await marked.count(), 0);
    const readout = page.locator('.zoom-readout');
    const seen = [];
    for (let step = 0; step < 3; step += 1) {
      await page.getByRole('button', { name: 'Zoom Desktop Out' }).click();
      seen.push(await readout.textContent());
    }
    assert.deepEqual(seen, ['90%', '80%', '80%']);
    await waitForSaved(page, (record) => record.layoutZoom === 0.8, 'a zoom of 0.8');
    await page.getByRole('button', { name: '115%' }).click();
    assert.deepEqual(await marked.allTextContents(), ['115%']);
  });
});

test('Hidden Cards lists catalogue cards only and Restore brings the card back selected', async () => {
  await withPanel({ hiddenGroupIds: ['tools', 'no-such-card'] }, async (page) => {
    const hidden = page.locator('.layout-section[aria-label="Hidden Cards"]');
    assert.deepEqual(await hidden.locator('button').allTextContents(), ['Restore Daily Tools']);
    assert.equal(await page.locator('.group-layout [data-group-id="tools"]').count(), 0);
    await page.getByRole('button', { name: 'Restore Daily Tools' }).click();
    await page.locator('.group-layout [data-group-id="tools"].is-selected').waitFor();
    await waitForSaved(page, (record) => record.hiddenGroupIds.join() === 'no-such-card', 'Daily Tools shown again');
    assert.equal(await hidden.locator('button').count(), 0);
  });
  await withPanel({ hiddenGroupIds: [] }, async (page) => {
    assert.equal(await page.locator('.layout-section[aria-label="Hidden Cards"]').count(), 0);
  });
});

test('the Moods tab adds the suggested mood, selects it and shows its note', async () => {
  await withPanel({}, async (page) => {
    await showTab(page, 'Moods');
    await page.getByRole('button', { name: 'AI Add Suggested Mood' }).click();
    const selected = page.locator('.curator-list .is-selected');
    assert.equal(await selected.textContent(), 'Gentle MorningActive');
    assert.equal(await selected.locator('.mood-dot').getAttribute('class'), 'mood-dot mood-dot-gentle-7');
    assert.equal(await page.locator('.ai-note').textContent(), '✦AI Added Gentle Morning From Your Recent Calm And Planning Sessions.');
    await waitForSaved(page, (record) => record.moodId === 'gentle-7', 'the new mood selected');
    assert.match(await page.locator('.desktop-canvas').getAttribute('class'), /\bmood-gentle-7\b/);
  });
});

/** Twenty stored snapshots, newest ("Seeded 20") first. */
function seededSnapshots() {
  return Array.from({ length: 20 }, (_, index) => {
    const n = 20 - index;
    return { id: String(n), label: `Seeded ${n}`, createdAt: new Date(Date.UTC(2025, 0, n)).toISOString(), data: { layoutZoom: 1 } };
  });
}

test('saving a 21st snapshot keeps twenty, newest first, in the list and in the device store', async () => {
  await withPanel(
    {},
    async (page) => {
      await showTab(page, 'Backups');
      const labels = page.locator('.snapshot-row strong');
      assert.equal(await labels.count(), 20);
      await page.getByRole('button', { name: 'Save Local Snapshot' }).click();
      await page.waitForFunction(() => document.querySelector('.snapshot-row strong')?.textContent.startsWith('Snapshot '));
      const shown = await labels.allTextContents();
      assert.equal(shown.length, 20);
      assert.deepEqual(
        shown.slice(1),
        Array.from({ length: 19 }, (_, index) => `Seeded ${20 - index}`),
      );
      const stored = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SNAPSHOTS_KEY));
      assert.deepEqual(
        stored.map((entry) => entry.label),
        shown,
      );
      assert.equal(stored[0].data.desktopId, 'desktop-1');
    },
    { snapshots: seededSnapshots() },
  );
});

test('restoring a snapshot brings its values back and says so on the other tabs', async () => {
  await withPanel({ layoutZoom: 1, desktopScrollable: false }, async (page) => {
    await showTab(page, 'Backups');
    await page.getByText('No Snapshots Yet. Save One Before Making Big Changes.').waitFor();
    await page.getByRole('button', { name: 'Save Local Snapshot' }).click();
    const label = await page.locator('.snapshot-row strong').first().textContent();

    await showTab(page, 'Layout');
    await page.getByRole('button', { name: 'Zoom Desktop Out' }).click();
    await page.locator('.desktop-scroll-toggle').click();
    await waitForSaved(page, (record) => record.layoutZoom === 0.9 && record.desktopScrollable === true, 'the changed values');

    await showTab(page, 'Backups');
    await page.getByRole('button', { name: 'Restore', exact: true }).click();
    await waitForSaved(page, (record) => record.layoutZoom === 1 && record.desktopScrollable === false, 'the restored values');
    await showTab(page, 'Desktops');
    assert.equal(await page.locator('.ai-note').textContent(), `✦Restored ${label}.`);
    await showTab(page, 'Layout');
    assert.equal(await page.locator('.zoom-readout').textContent(), '100%');
  });
});
