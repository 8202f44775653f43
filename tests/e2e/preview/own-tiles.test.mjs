// The user's own tiles in the browser preview: a link added through the Add Tile panel is stored, drawn ready
// beside the catalogue's tiles, opens its address, survives a reload and travels in a desktop pack; the
// application and folder forms say they need the app; a hostile stored value never breaks the canvas.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas, waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();
const ADDRESS = 'https://docs.example/start';

const withCanvas = (seed, body) => suite.withCanvas({ seed }, body);

const card = (page, id) => page.locator(`.group-layout [data-group-id="${id}"]`);

async function openMenu(page, id) {
  await card(page, id).locator('.group-more').click();
  const menu = card(page, id).locator('.card-options-menu');
  await menu.waitFor();
  return menu;
}

/** The card's tiles as "label" or "label (unavailable)", in order. */
function tiles(page, id) {
  return card(page, id).evaluate((root) =>
    [...root.querySelectorAll('.item-grid .desktop-item')].map((tile) => {
      const label = tile.querySelector('.item-label').textContent;
      return tile.classList.contains('is-unavailable') ? `${label} (unavailable)` : label;
    }),
  );
}

async function addLinkThroughPanel(page, groupId, address, label) {
  const menu = await openMenu(page, groupId);
  await menu.getByRole('button', { name: 'Add Link…' }).click();
  const panel = page.locator('.tile-panel');
  await panel.waitFor();
  assert.equal(await menu.count(), 0, 'the card menu closes when the panel opens');
  await panel.getByLabel('Address').fill(address);
  await panel.getByLabel('Label').fill(label);
  await panel.getByRole('button', { name: 'Add Link' }).click();
  return panel;
}

test('a link added through the panel is stored, drawn ready, opens its address, survives a reload and travels in a pack', async () => {
  await withCanvas(suite.knownLayout, async (page) => {
    const opened = [];
    await page.context().route('https://docs.example/**', (route) => {
      opened.push(route.request().url());
      return route.fulfill({ contentType: 'text/html', body: '<title>Docs</title>' });
    });

    const panel = await addLinkThroughPanel(page, 'focus', 'ftp://docs.example/', 'Docs');
    assert.equal(await panel.locator('.tile-panel-status').textContent(), 'Enter An Address Starting With http:// Or https://.');
    await panel.getByLabel('Address').fill(ADDRESS);
    await panel.getByRole('button', { name: 'Add Link' }).click();
    assert.equal(await panel.locator('.tile-panel-status').textContent(), 'Added Docs To Focus Space.');

    const saved = await waitForSaved(page, (record) => record.customItems?.focus?.length === 1, 'the link tile');
    const [stored] = saved.customItems.focus;
    assert.match(stored.id, /^item-\d+$/);
    assert.deepEqual(
      { ...stored, id: 'item' },
      { id: 'item', label: 'Docs', icon: 'globe', tone: 'blue', target: { kind: 'link', url: ADDRESS } },
    );
    assert.deepEqual(Object.keys(saved).slice(-2), ['sunoWorkflow', 'customItems'], "the tiles are the record's last key");
    assert.equal(saved.version, 1);

    assert.deepEqual(await tiles(page, 'focus'), [
      'Project Notes (unavailable)',
      'Calendar (unavailable)',
      'Quick Links (unavailable)',
      'Ideas (unavailable)',
      'Docs',
    ]);
    const tile = card(page, 'focus').locator('.desktop-item', { hasText: 'Docs' });
    assert.equal(await tile.locator('.app-availability-badge').count(), 0, 'no "Soon" badge');
    assert.equal(await card(page, 'focus').locator('.group-status').textContent(), '4 Apps In Development · 1 Custom Tile');

    await page.locator('.tile-panel [aria-label="Close Add Tile"]').click();
    const [popup] = await Promise.all([page.context().waitForEvent('page'), tile.click()]);
    await popup.waitForLoadState();
    assert.equal(popup.url(), ADDRESS);
    assert.deepEqual(opened, [ADDRESS]);
    await popup.close();

    await tile.hover();
    assert.equal(
      await card(page, 'focus').locator('.item-hover-description').textContent(),
      'About DocsOpens docs.example In Your Browser.',
    );

    await openMenu(page, 'focus').then((menu) => menu.getByRole('button', { name: 'name', exact: true }).click());
    assert.deepEqual(
      (await tiles(page, 'focus')).map((label) => label.replace(' (unavailable)', '')),
      ['Calendar', 'Docs', 'Ideas', 'Project Notes', 'Quick Links'],
    );

    await page.reload();
    await waitForCanvas(page);
    assert.ok((await tiles(page, 'focus')).includes('Docs'), 'the tile is back after a reload');

    await page.locator('.moxi-start-trigger').click();
    await page.locator('.moxi-start-panel').getByText('Open Moxi Library', { exact: true }).click();
    const library = page.locator('.moxi-library');
    await library.waitFor();
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      library.getByRole('button', { name: 'Download This Desktop Pack' }).click(),
    ]);
    const file = await download.path();
    const pack = JSON.parse(await readFile(file, 'utf8'));
    assert.deepEqual(
      pack.customItems.focus.map((item) => item.target.url),
      [ADDRESS],
    );

    await withCanvas(null, async (other) => {
      assert.deepEqual(
        (await tiles(other, 'focus')).filter((label) => label === 'Docs'),
        [],
      );
      await other.locator('.moxi-start-trigger').click();
      await other.locator('.moxi-start-panel').getByText('Open Moxi Library', { exact: true }).click();
      await other.locator('.moxi-library input[type="file"]').setInputFiles(file);
      await waitForSaved(other, (record) => record.customItems?.focus?.[0]?.label === 'Docs', 'the imported link tile');
      assert.ok((await tiles(other, 'focus')).includes('Docs'), 'the imported desktop shows the tile');
      assert.deepEqual(other.pageErrors, []);
    });
    assert.deepEqual(page.pageErrors, []);
  });
});

test("the drawer lists, counts and opens the panel for the user's tiles; applications and folders need the app", async () => {
  const seed = {
    ...suite.knownLayout,
    customItems: {
      focus: [{ id: 'item-5', label: 'Atlas', icon: 'globe', tone: 'rose', target: { kind: 'link', url: 'https://atlas.example/' } }],
    },
  };
  await withCanvas(seed, async (page) => {
    await page.locator('.dock [aria-label="Open All Apps"]').click();
    const drawer = page.locator('.app-drawer');
    await drawer.waitFor();
    assert.equal(await drawer.locator('.app-drawer-titles small').textContent(), '17 Ready · 27 In Development');
    await drawer.locator('input').fill('space atl');
    assert.deepEqual(await drawer.locator('.app-drawer-item').allTextContents(), ['Atlas']);

    await drawer.getByRole('button', { name: 'Add Application…' }).click();
    const panel = page.locator('.tile-panel');
    await panel.waitFor();
    assert.equal(await drawer.count(), 0, 'the drawer closes when the panel opens');
    assert.match(await panel.locator('.tile-panel-note').textContent(), /^Applications Can Be Added Only In The Nestglow App/);
    await panel.getByRole('tab', { name: 'Folder' }).click();
    assert.match(await panel.locator('.tile-panel-note').textContent(), /^Folders Can Be Added Only In The Nestglow App/);
    assert.deepEqual(page.pageErrors, []);
  });
});

test('hostile stored tiles never break the canvas: bad entries are dropped, a card keeps at most 64', async () => {
  const link = (index, fields = {}) => ({
    id: `item-${index}`,
    label: `T${index}`,
    target: { kind: 'link', url: `https://t${index}.example/` },
    ...fields,
  });
  const seed = {
    ...suite.knownLayout,
    customItems: {
      focus: [
        null,
        7,
        link(1, { label: { toString: 'x' } }),
        link(2, { target: { kind: 'link', url: 'javascript:alert(1)' } }),
        link(3, { label: '<b onclick=x>Hi</b>', icon: 'x'.repeat(5000), tone: ['rose'] }),
        link(4, { target: { kind: 'app', appId: '../../../bin/sh' } }),
        link(5, { id: 'constructor' }),
      ],
      creative: Array.from({ length: 500 }, (_, index) => link(index)),
      tools: 'not a list',
      constructor: [link(9)],
    },
  };
  const text = JSON.stringify(seed).replace('"constructor":[', '"__proto__":[{"id":"item-8"}],"constructor":[');
  await withCanvas(JSON.parse(text), async (page) => {
    assert.deepEqual(await tiles(page, 'focus'), [
      'Project Notes (unavailable)',
      'Calendar (unavailable)',
      'Quick Links (unavailable)',
      'Ideas (unavailable)',
      '<b onclick=x>Hi</b>',
    ]);
    assert.equal(await card(page, 'focus').locator('.item-grid b').count(), 0, 'a label is text, never markup');
    assert.equal((await tiles(page, 'creative')).length, 3 + 64);
    const saved = await waitForSaved(page, (record) => record.customItems?.creative?.length === 64, 'the cleaned tiles');
    assert.deepEqual(Object.keys(saved.customItems), ['focus', 'creative']);
    assert.deepEqual(page.pageErrors, []);
  });
});

test("a tile of the user's own is renamed, recoloured, given another icon, moved to a tab and removed from the card menu", async () => {
  const seed = {
    ...suite.knownLayout,
    customItems: {
      focus: [{ id: 'item-5', label: 'Atlas', icon: 'globe', tone: 'blue', target: { kind: 'link', url: 'https://atlas.example/' } }],
    },
  };
  await withCanvas(seed, async (page) => {
    const menu = await openMenu(page, 'focus');
    const name = menu.getByLabel('Tile Name');
    await name.fill('calendar');
    assert.equal(await menu.getByRole('alert').textContent(), 'This Card Already Has A Tile With That Name.');
    await name.fill('Atlas Maps');
    assert.equal(await menu.getByRole('alert').count(), 0);
    await menu.getByRole('button', { name: 'rose Tile Color' }).click();
    await menu.getByRole('button', { name: 'Use Star For Atlas Maps' }).click();
    let saved = await waitForSaved(page, (record) => record.customItems.focus[0].icon === 'star', 'the edited tile');
    assert.deepEqual(saved.customItems.focus[0], {
      id: 'item-5',
      label: 'Atlas Maps',
      icon: 'star',
      tone: 'rose',
      target: { kind: 'link', url: 'https://atlas.example/' },
    });
    assert.equal(await card(page, 'focus').locator('.is-own-tile .item-icon').getAttribute('class'), 'item-icon tone-rose');

    await menu.getByRole('button', { name: 'Add Tab' }).click();
    assert.deepEqual(await tiles(page, 'focus'), []);
    await menu.locator('.card-tab-items').getByRole('button', { name: 'Atlas Maps' }).click();
    assert.deepEqual(await tiles(page, 'focus'), ['Atlas Maps']);

    await menu.getByRole('button', { name: 'Remove Tile' }).click();
    assert.deepEqual(await tiles(page, 'focus'), []);
    saved = await waitForSaved(page, (record) => Object.keys(record.customItems).length === 0, 'the tile removed');
    assert.equal(Object.hasOwn(saved.groupSettings.focus.itemTabIds, 'item-5'), false);
    assert.deepEqual(page.pageErrors, []);
  });
});
