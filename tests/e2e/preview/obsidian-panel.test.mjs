// The Obsidian connector in the browser preview: it opens from its tile and from the app drawer, sends its
// requests as obsidian:// addresses (seen as the hidden frames the page loads them in, while it stays itself), asks
// for permission before a search, reports every outcome in its status line, picks a vault folder through the
// browser's directory picker, and keeps the vault names it used across a reload.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { waitFor } from '../lib/processes.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas } from '../lib/workspace.mjs';

const suite = previewSuite();
const KNOWN_VAULTS_KEY = 'nestglow-obsidian-vaults-v1';

/**
 * Runs `body` on the canvas, recording every address the page hands to the system: in a plain browser each one is
 * loaded in a fresh hidden frame, whose address is recorded when the frame is added.
 */
function withPage(body) {
  return suite.withCanvas({}, async (page) => {
    page.askedUris = await recordHandedAddresses(page);
    await body(page);
  });
}

async function recordHandedAddresses(page) {
  const asked = [];
  await page.exposeBinding('__recordHandedAddress', (_source, address) => asked.push(address));
  await page.evaluate(() => {
    new MutationObserver((changes) => {
      for (const change of changes) {
        for (const node of change.addedNodes) {
          if (node instanceof HTMLIFrameElement && !node.src.startsWith(location.origin)) window.__recordHandedAddress(node.src);
        }
      }
    }).observe(document.body, { childList: true, subtree: true });
  });
  return asked;
}

async function openFromDrawer(page) {
  await page.locator('.dock').getByRole('button', { name: 'All Apps' }).click();
  await page.locator('.app-drawer').getByRole('button', { name: 'Obsidian' }).click();
  const panel = page.getByRole('region', { name: 'Obsidian Connector' });
  await panel.waitFor();
  return panel;
}

/** Runs `press` and answers the addresses it sent, once there is one. */
async function sent(page, press) {
  const before = page.askedUris.length;
  await press();
  await waitFor(() => page.askedUris.length > before, { message: 'an obsidian:// address', timeoutMs: 5000 });
  assert.equal(await page.evaluate(() => location.protocol), 'http:', 'the interface stays on screen');
  return page.askedUris.slice(before);
}

const status = (panel) => panel.locator('.obsidian-status').textContent();

test('the tile opens the connector after its click delay; its launch reports in the status line', async () => {
  await withPage(async (page) => {
    const tile = page.locator('.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]');
    await tile.click();
    const panel = page.getByRole('region', { name: 'Obsidian Connector' });
    await panel.waitFor();
    assert.match(await panel.getAttribute('class'), /\bobsidian-panel floating-panel\b/);
    assert.equal(await status(panel), 'Choose A Vault To Begin. Nestglow Does Not Read It In This First Version.');
    assert.deepEqual(
      await panel.locator('.obsidian-panel-actions > button').evaluateAll((buttons) => buttons.map((button) => button.ariaLabel)),
      ['Customize obsidian panel', 'About Obsidian Support', 'Close Obsidian Connector'],
    );

    assert.deepEqual(await sent(page, () => tile.click({ button: 'right' })), ['obsidian://open']);
    // The secondary click goes on to the canvas, whose context menu opens at the pointer; Escape closes it.
    await page.locator('.context-menu').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.context-menu').waitFor({ state: 'detached' });
    const reopened = await openFromDrawer(page);
    assert.equal(await status(reopened), 'Sent An Open Request To Obsidian.');
  });
});

test('requests are sent as obsidian:// addresses and each reports in the status line', async () => {
  await withPage(async (page) => {
    const panel = await openFromDrawer(page);
    await panel.getByRole('button', { name: 'Open Vault' }).click();
    assert.equal(await status(panel), 'Choose Or Enter A Vault Name First.');
    assert.deepEqual(page.askedUris, []);

    await panel.getByLabel('Known Vaults').fill('  Café Notes ');
    assert.deepEqual(await sent(page, () => panel.getByRole('button', { name: 'Open Vault' }).click()), [
      'obsidian://open?vault=Caf%C3%A9+Notes',
    ]);
    assert.equal(await status(panel), 'Sent The Open Vault Request To Obsidian.');
    assert.deepEqual(await sent(page, () => panel.getByRole('button', { name: 'Daily Note' }).click()), [
      'obsidian://daily?vault=Caf%C3%A9+Notes',
    ]);
    assert.equal(await status(panel), 'Sent The Daily Note Request To Obsidian.');

    await panel.getByLabel('New Note Name').fill(' ');
    await panel.getByLabel('Capture A Thought (Optional)').fill('   ');
    const primary = panel.locator('.obsidian-primary-action');
    assert.equal(await primary.textContent(), 'Create Empty Note In Obsidian');
    assert.deepEqual(await sent(page, () => primary.click()), ['obsidian://new?vault=Caf%C3%A9+Notes&name=Nestglow+Note']);
    assert.equal(await status(panel), 'Sent The New Note Request To Obsidian.');

    await panel.getByLabel('New Note Name').fill('Plan*-._');
    await panel.getByLabel('Capture A Thought (Optional)').fill(' Milk & “eggs” ');
    assert.equal(await primary.textContent(), 'Capture Note In Obsidian');
    assert.deepEqual(await sent(page, () => primary.click()), [
      'obsidian://new?vault=Caf%C3%A9+Notes&name=Plan*-._&content=Milk+%26+%E2%80%9Ceggs%E2%80%9D',
    ]);
    assert.equal(await status(panel), 'Sent The Capture Note Request To Obsidian.');

    assert.deepEqual(await sent(page, () => panel.getByRole('button', { name: 'Manage Vaults In Obsidian' }).click()), [
      'obsidian://choose-vault',
    ]);
    assert.equal(await status(panel), 'Opened Obsidian’s Vault Manager. Choose A Vault There, Then Select Or Enter Its Name Here.');
  });
});

test('a search asks for permission first; Cancel sends nothing, the dialog’s button sends the search', async () => {
  await withPage(async (page) => {
    const panel = await openFromDrawer(page);
    const search = panel.getByRole('button', { name: 'Search', exact: true });
    const dialog = panel.getByRole('dialog', { name: 'Confirm Obsidian Search Permission' });
    await search.click();
    assert.equal(await dialog.count(), 0);
    assert.equal(await status(panel), 'Choose Or Enter A Vault Name First.');

    await panel.getByLabel('Known Vaults').fill(' Zettel ');
    await search.click();
    assert.equal(
      await dialog.locator('p').textContent(),
      'Continue To Let Obsidian Search “ Zettel ” Using Its Official App Link. Nestglow Will Not Read, Index, Store, Or Upload Note Content.',
    );
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    assert.equal(await dialog.count(), 0);
    assert.deepEqual(page.askedUris, []);

    await search.click();
    assert.deepEqual(await sent(page, () => dialog.getByRole('button', { name: 'Open Obsidian Search' }).click()), [
      'obsidian://search?vault=Zettel',
    ]);
    assert.equal(await dialog.count(), 0);
    assert.equal(await status(panel), 'Sent The Search Request To Obsidian.');

    await panel.getByLabel('Search Obsidian Vault').fill(' tag:#idea ');
    await search.click();
    assert.deepEqual(await sent(page, () => dialog.getByRole('button', { name: 'Open Obsidian Search' }).click()), [
      'obsidian://search?vault=Zettel&query=tag%3A%23idea',
    ]);
  });
});

test('discovery and the folder picker report in the status line; Escape closes the panel, its note and its dialog', async () => {
  await withPage(async (page) => {
    const panel = await openFromDrawer(page);
    await panel.getByRole('button', { name: 'Find My Vaults' }).click();
    assert.equal(
      await status(panel),
      'Automatic Vault Discovery Runs In The Installed Nestglow App. In This Browser Preview, Choose A Folder Or Enter The Vault Name From Obsidian.',
    );

    const picker = panel.getByRole('button', { name: 'Choose Vault Folder' });
    await page.evaluate(() => {
      window.showDirectoryPicker = async () => ({ kind: 'directory', name: 'Garden' });
    });
    await picker.click();
    await waitFor(async () => (await status(panel)) === 'Selected “Garden”. Nestglow Has Not Read Any Notes.', {
      message: 'the chosen folder',
    });
    assert.equal(await panel.getByLabel('Known Vaults').inputValue(), 'Garden');

    await page.evaluate(() => {
      window.showDirectoryPicker = async () => {
        throw new DOMException('The user aborted a request.', 'AbortError');
      };
    });
    await picker.click();
    await waitFor(async () => (await status(panel)) === 'Vault Selection Was Cancelled.', { message: 'the cancelled choice' });
    assert.equal(await panel.getByLabel('Known Vaults').inputValue(), 'Garden');

    await page.evaluate(() => {
      delete window.showDirectoryPicker;
      delete Window.prototype.showDirectoryPicker;
    });
    await picker.click();
    assert.equal(await status(panel), 'This Browser Cannot Pick A Vault Folder. Enter The Vault Name Shown In Obsidian Instead.');

    const about = panel.getByRole('button', { name: 'About Obsidian Support' });
    await about.click();
    assert.match(await about.getAttribute('class'), /\bis-active\b/);
    assert.match(await panel.locator('.obsidian-support-note').textContent(), /^Local-First Notes, By Design\./);
    await panel.getByRole('button', { name: 'Search', exact: true }).click();
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('.obsidian-panel').count(), 0);

    const reopened = await openFromDrawer(page);
    assert.equal(await reopened.locator('.obsidian-support-note, .obsidian-search-consent').count(), 0);
    assert.equal(await reopened.getByLabel('Known Vaults').inputValue(), 'Garden', 'the fields keep their text');
  });
});

test('the vault names used are offered again after a reload, most recent first', async () => {
  await withPage(async (page) => {
    const panel = await openFromDrawer(page);
    for (const name of ['Alpha', 'Beta', 'Alpha ']) {
      await panel.getByLabel('Known Vaults').fill(name);
      await sent(page, () => panel.getByRole('button', { name: 'Open Vault' }).click());
    }
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), KNOWN_VAULTS_KEY), '["Alpha","Beta"]');

    await page.reload();
    await waitForCanvas(page);
    const reopened = await openFromDrawer(page);
    assert.deepEqual(
      await reopened.locator('datalist.obsidian-vault-options option').evaluateAll((options) => options.map((option) => option.value)),
      ['Alpha', 'Beta'],
    );
    assert.equal(await reopened.getByLabel('Known Vaults').inputValue(), '');
  });
});
