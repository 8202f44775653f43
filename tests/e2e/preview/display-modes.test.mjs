// The profile panel's window and resolution controls in the browser preview: the section's first state, the
// presets a screen is offered, Full Screen and Windowed through the browser's own full screen, and Windowed
// Fullscreen and the presets, which only explain what the installed app would do.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';

const suite = previewSuite();

const SECTION = '.profile-panel [aria-label="Window And Resolution Controls"]';

async function withSection(options, body) {
  await suite.withCanvas(options, async (page) => {
    await openSection(page);
    await body(page);
  });
}

async function openSection(page) {
  await page.click('.profile-button');
  await page.locator(SECTION).waitFor();
}

/** What the section shows: its heading, the mode buttons with the active one, the select and the status line. */
function section(page) {
  return page.locator(SECTION).evaluate((element) => ({
    heading: element.querySelector('h3')?.textContent,
    modes: [...element.querySelectorAll('.display-mode-row button')].map((button) => button.textContent),
    active: [...element.querySelectorAll('.display-mode-row button.is-active')].map((button) => button.textContent),
    label: element.querySelector('label')?.textContent?.replace(element.querySelector('select').textContent, ''),
    options: [...element.querySelectorAll('select option')].map((option) => option.textContent),
    preset: element.querySelector('select').value,
    status: element.querySelector('[role="status"]').textContent,
  }));
}

const pressMode = (page, label) =>
  page
    .locator(`${SECTION} .display-mode-row button`)
    .filter({ hasText: new RegExp(`^${label}$`) })
    .click();
const fullscreenElement = (page) => page.evaluate(() => document.fullscreenElement?.tagName ?? null);
const innerSize = (page) => page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));

test('the section starts windowed on Auto Fit and offers only the presets the screen holds', async () => {
  await withSection({ screen: { width: 1536, height: 824 } }, async (page) => {
    assert.deepEqual(await section(page), {
      heading: 'Display Mode',
      modes: ['Windowed', 'Windowed Fullscreen', 'Full Screen'],
      active: ['Windowed'],
      label: 'Resolution',
      options: ['Auto Fit Current Display', '1280 × 720 · HD'],
      preset: 'auto',
      status: 'Auto Fit Adapts To Your Current Display.',
    });
  });
});

test('a 2560 × 1440 screen is offered the presets up to QHD', async () => {
  await withSection({ screen: { width: 2560, height: 1440 } }, async (page) => {
    assert.deepEqual((await section(page)).options, [
      'Auto Fit Current Display',
      '1280 × 720 · HD',
      '1920 × 1080 · Full HD',
      '2560 × 1440 · QHD',
    ]);
  });
});

test('Full Screen asks the browser for full screen and Windowed leaves it', async () => {
  await withSection({}, async (page) => {
    await pressMode(page, 'Full Screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    assert.equal(await fullscreenElement(page), 'HTML');
    const full = await section(page);
    assert.deepEqual([full.active, full.status], [['Full Screen'], 'Full Screen Active. Press Esc To Exit.']);

    await pressMode(page, 'Windowed');
    await page.waitForFunction(() => document.fullscreenElement === null);
    const windowed = await section(page);
    assert.deepEqual([windowed.active, windowed.status], [['Windowed'], 'Windowed Mode Active.']);
  });
});

test('Windowed Fullscreen only explains; the active button stays on the mode before', async () => {
  await withSection({}, async (page) => {
    await pressMode(page, 'Full Screen');
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await pressMode(page, 'Windowed Fullscreen');
    const shown = await section(page);
    assert.deepEqual(
      [shown.active, shown.status],
      [
        ['Full Screen'],
        'Windowed Fullscreen Is Available In The Installed Nestglow App. The Browser Preview Keeps Its Existing Browser Window.',
      ],
    );
    assert.equal(await fullscreenElement(page), 'HTML', 'the browser stays in full screen');
  });
});

test('a preset changes the select and the status line, not the window; the choice outlives closing the panel', async () => {
  await withSection({ screen: { width: 1920, height: 1080 } }, async (page) => {
    const before = await innerSize(page);
    await page.selectOption(`${SECTION} select`, '1920x1080');
    const shown = await section(page);
    assert.deepEqual(
      [shown.preset, shown.active, shown.status],
      [
        '1920x1080',
        ['Windowed'],
        'Resolution Presets Apply In The Installed Nestglow App. The Browser Preview Uses Its Current Window Size.',
      ],
    );
    assert.deepEqual(await innerSize(page), before);

    await page.click('.profile-button');
    await page.locator(SECTION).waitFor({ state: 'detached' });
    await openSection(page);
    assert.equal((await section(page)).preset, '1920x1080');

    await page.reload();
    await page.locator('.group-layout [data-group-id]').first().waitFor();
    await openSection(page);
    const fresh = await section(page);
    assert.deepEqual([fresh.preset, fresh.active, fresh.status], ['auto', ['Windowed'], 'Auto Fit Adapts To Your Current Display.']);
  });
});
