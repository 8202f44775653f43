// Floating panels and the app drawer in the browser preview: Escape in the drawer's search field closes
// everything, the library panel dragged past both edges stops within reach, its customizer opens and closes,
// and a desktop pack downloaded from the library imports again as a desktop of its own.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();
const VIEWPORT = { width: 1440, height: 900 };

const withCanvas = (options, body) => suite.withCanvas({ viewport: VIEWPORT, ...options }, body);

/** Opens the Moxi Library through the start menu and waits for it. */
async function openLibrary(page) {
  await page.locator('.moxi-start-trigger').click();
  await page.locator('.moxi-start-panel').getByText('Open Moxi Library', { exact: true }).click();
  const library = page.locator('.moxi-library');
  await library.waitFor();
  return library;
}

/** Drags the panel's header by (dx, dy) from a point of the header away from its controls. */
async function dragHeader(page, panel, dx, dy) {
  const header = panel.locator('.floating-panel-header');
  const box = await header.boundingBox();
  const x = box.x + 60;
  const y = box.y + box.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx, y + dy, { steps: 12 });
  await page.mouse.up();
}

/** The panel's drawn top-left corner once its arrival has played. */
function panelCorner(panel) {
  return panel.evaluate(async (element) => {
    await Promise.all(element.getAnimations().map((animation) => animation.finished));
    const box = element.getBoundingClientRect();
    return { x: Math.round(box.x), y: Math.round(box.y) };
  });
}

test("Escape in the drawer's search field closes the drawer and every other popup", async () => {
  await withCanvas({ query: '?apps' }, async (page) => {
    const drawer = page.locator('.app-drawer');
    await drawer.waitFor();
    const field = drawer.getByPlaceholder('Search Apps, Connectors, And Tools');
    await page.waitForFunction(() => document.activeElement?.matches('.app-drawer input'));
    assert.match(await drawer.locator('.app-drawer-titles').textContent(), /16 Ready · 27 In Development/);
    await field.pressSequentially('calendar');
    assert.deepEqual(await drawer.locator('.app-drawer-group').evaluateAll((groups) => groups.map((group) => group.ariaLabel)), [
      'Focus Space Apps',
      'Connector Hub Apps',
    ]);

    await openLibrary(page);
    await field.focus();
    assert.equal(await page.locator('.app-drawer, .moxi-library').count(), 2);
    await field.press('Escape');
    assert.equal(await page.locator('.app-drawer, .floating-panel').count(), 0);
  });
});

test('a ready app opens from the drawer and closes it; an app in development does nothing', async () => {
  await withCanvas({ query: '?apps' }, async (page) => {
    const drawer = page.locator('.app-drawer');
    const gmail = drawer.getByRole('button', { name: 'Gmail' });
    assert.equal(await gmail.getAttribute('aria-disabled'), 'true');
    assert.equal(await gmail.getAttribute('title'), 'Gmail Is In Development. It Will Be Available In A Future Nestglow Update.');
    assert.match(await gmail.getAttribute('class'), /\bis-unavailable\b/);
    await gmail.click({ force: true });
    assert.equal(await drawer.count(), 1, 'the drawer stays open');

    const obsidian = drawer.getByRole('button', { name: 'Obsidian' });
    assert.match(await obsidian.getAttribute('title'), /^Connect a local Markdown vault/);
    assert.equal(await obsidian.locator('.item-icon.tone-violet').count(), 1);
    await obsidian.click();
    await drawer.waitFor({ state: 'detached' });
  });
});

test('the library panel dragged past the left and right edges stops at x = 8 and at width − 160', async () => {
  await withCanvas({}, async (page) => {
    const library = await openLibrary(page);
    const home = { x: VIEWPORT.width - 444, y: 92 };
    assert.deepEqual(await panelCorner(library), home);

    const trigger = library.getByRole('button', { name: 'Customize library panel' });
    const triggerBox = await trigger.boundingBox();
    await page.mouse.move(triggerBox.x + 5, triggerBox.y + 5);
    await page.mouse.down();
    await page.mouse.move(triggerBox.x - 300, triggerBox.y + 200, { steps: 5 });
    await page.mouse.up();
    assert.deepEqual(await panelCorner(library), home, 'a press on a header button moves nothing');

    await dragHeader(page, library, -2000, 0);
    assert.deepEqual(await panelCorner(library), { x: 8, y: 92 });
    await dragHeader(page, library, 3000, -500);
    assert.deepEqual(await panelCorner(library), { x: VIEWPORT.width - 160, y: 8 });
    await waitForSaved(
      page,
      (record) => record.floatingPanelPositions.library.x === VIEWPORT.width - 160 && record.floatingPanelPositions.library.y === 8,
      'the dragged library corner',
    );

    await dragHeader(page, library, -500, 40);
    const left = await panelCorner(library);
    assert.deepEqual(left, { x: VIEWPORT.width - 660, y: 48 });
    await library.getByRole('button', { name: 'Close Moxi Library' }).click();
    assert.equal(await library.count(), 0);
    assert.deepEqual(await panelCorner(await openLibrary(page)), left, 'the panel opens again where it was left');
  });
});

test('the customizer opens and closes from its button, recolours the panel and resets its place', async () => {
  await withCanvas({}, async (page) => {
    const library = await openLibrary(page);
    const trigger = library.getByRole('button', { name: 'Customize library panel' });
    const customizer = library.locator('.floating-panel-customizer');
    assert.equal(await trigger.getAttribute('aria-expanded'), 'false');

    await trigger.click();
    await customizer.waitFor();
    assert.equal(await trigger.getAttribute('aria-expanded'), 'true');
    assert.equal(
      await customizer.getByRole('menuitemradio', { name: 'Use violet accent' }).getAttribute('class'),
      'panel-accent-swatch is-active',
    );

    await customizer.getByRole('menuitemradio', { name: 'Use gold accent' }).click();
    assert.equal(await library.evaluate((element) => element.style.getPropertyValue('--panel-tab-color')), '#f0c870');
    await dragHeader(page, library, -300, 100);
    assert.notDeepEqual(await panelCorner(library), { x: VIEWPORT.width - 444, y: 92 });
    await customizer.getByRole('menuitem', { name: 'Reset Panel Position' }).click();
    assert.deepEqual(await panelCorner(library), { x: VIEWPORT.width - 444, y: 92 });
    assert.equal(await customizer.count(), 1, 'choosing in the customizer keeps it open');

    await trigger.click();
    await customizer.waitFor({ state: 'detached' });
    assert.equal(await trigger.getAttribute('aria-expanded'), 'false');
    await waitForSaved(page, (record) => record.floatingPanelAccents.library === 'gold', 'the gold library accent');
  });
});

test('a desktop pack downloaded from the library imports again as a second desktop named as the pack', async () => {
  await withCanvas({}, async (page) => {
    const library = await openLibrary(page);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      library.getByRole('button', { name: 'Download This Desktop Pack' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), 'desktop-1-desktop-pack.nestglow.json');
    const file = await download.path();
    const pack = JSON.parse(await readFile(file, 'utf8'));
    assert.equal(pack.kind, 'nestglow-desktop-pack');
    assert.equal(Object.keys(pack.desktop.positions).length, 12);

    const chooser = library.locator('input[type="file"]');
    assert.equal(await chooser.getAttribute('accept'), '.json,.nestglow.json,application/json');
    await chooser.setInputFiles(file);
    const saved = await waitForSaved(
      page,
      (record) => record.desktopOptions.some((desktop) => desktop.id.startsWith('desktop-pack-')),
      'the imported desktop',
    );
    const imported = saved.desktopOptions.filter((desktop) => desktop.label === 'Desktop 1');
    assert.equal(imported.length, 2, 'a second desktop named as the pack');
    assert.equal(saved.desktopId, imported[1].id);
    assert.deepEqual(imported[1].groupIds, pack.desktop.groupIds);
    assert.equal(await chooser.inputValue(), '', 'the chooser is reset for the next choice');
    assert.deepEqual(page.pageErrors, []);
  });
});
