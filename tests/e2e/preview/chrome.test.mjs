// The chrome around the board in the browser preview: the context menu at the pointer, closing every popup with
// Escape and the dock's Home, the menus' keys, start-up options, the narrow-window steps, the clock that advances
// at the minute, and the start menu's status line when the device store is full.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { emptyDeviceStoreFiller, fillDeviceStore, keepToLoopback, savedWorkspace, waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();

const POPUPS = '.moxi-start-panel, .header-menu, .profile-panel, .context-menu';

function openPopups(page) {
  return page.evaluate((selector) => [...document.querySelectorAll(selector)].map((element) => element.className), POPUPS);
}

/** The class names of the focused element and of its closest menu wrapper. */
function focused(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    return {
      text: active?.textContent?.trim() ?? '',
      className: active?.className ?? '',
      within: active?.closest('.start-menu, .desktop-menu, .mood-menu, .profile-menu')?.className ?? null,
    };
  });
}

/** A point of the board that no card covers, found by probing the board on a coarse grid. */
function emptyBoardPoint(page) {
  return page.evaluate(() => {
    const board = document.querySelector('.group-layout').getBoundingClientRect();
    for (let y = board.top + 10; y < board.bottom - 10; y += 20) {
      for (let x = board.left + 10; x < board.right - 10; x += 20) {
        const hit = document.elementFromPoint(x, y);
        if (hit?.matches('.group-layout, .group-layout-scaled')) return { x, y };
      }
    }
    return null;
  });
}

const shownCardIds = (page) =>
  page.evaluate(() => [...document.querySelectorAll('.group-layout [data-group-id]')].map((card) => card.dataset.groupId).sort());

test('a secondary click on a card opens the context menu at the pointer; a press on the board closes it', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.moxi-start-trigger');
    await page.locator('.moxi-start-panel').waitFor();

    const card = await page.locator('.group-layout [data-group-id="creative"]').boundingBox();
    const point = { x: Math.round(card.x + 90), y: Math.round(card.y + 140) };
    await page.mouse.click(point.x, point.y, { button: 'right' });
    const menu = page.locator('.context-menu');
    await menu.waitFor();
    await menu.evaluate((element) => Promise.all(element.getAnimations().map((animation) => animation.finished)));
    const box = await menu.boundingBox();
    assert.deepEqual({ x: Math.round(box.x), y: Math.round(box.y) }, point);
    assert.equal(await page.locator('.context-menu-title').textContent(), 'Nestglow Menu');
    assert.deepEqual(await menu.locator('[role="menuitem"]').allTextContents(), [
      'Open',
      'Edit Layout',
      'Arrange Cards',
      'Ask Moxi To Organize',
      'Change Mood',
    ]);
    assert.deepEqual(await openPopups(page), ['context-menu'], 'the start menu closed');

    await page.click('.context-menu-title');
    assert.equal(await menu.count(), 1, 'a press inside the menu keeps it open');

    const empty = await emptyBoardPoint(page);
    assert.ok(empty, 'the board has a spot no card covers');
    await page.mouse.click(empty.x, empty.y);
    await menu.waitFor({ state: 'detached' });
  });
});

test("the context menu's Change Mood opens the mood menu and closes itself", async () => {
  await suite.withCanvas({}, async (page) => {
    const empty = await emptyBoardPoint(page);
    await page.mouse.click(empty.x, empty.y, { button: 'right' });
    await page.getByRole('menuitem', { name: 'Change Mood' }).click();
    await page.locator('.header-menu.mood-options').waitFor();
    assert.deepEqual(await openPopups(page), ['header-menu mood-options']);
  });
});

test('Escape while typing in the Desktop Name field closes every popup and returns focus to the trigger', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.moxi-start-trigger');
    await page.click('.profile-button');
    await page.click('.desktop-menu .header-trigger');
    await page.click('.edit-layout-trigger');
    assert.equal((await openPopups(page)).length, 3);

    const name = page.getByLabel('Desktop Name', { exact: true });
    await name.fill('Writing Room');
    await name.press('!');
    assert.equal(await page.locator('.desktop-menu .header-trigger-name').textContent(), 'Writing Room!');
    await page.keyboard.press('Escape');

    assert.deepEqual(await openPopups(page), []);
    assert.match(await page.locator('.edit-layout-trigger').getAttribute('class'), /^edit-layout-trigger$/);
    assert.equal((await focused(page)).within, 'desktop-menu');
    assert.match((await focused(page)).className, /header-trigger/);
  });
});

test("emptying the quick editor's fields shows their fallback words", async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.desktop-menu .header-trigger');
    await page.getByLabel('Desktop Name', { exact: true }).fill('');
    await page.getByLabel('Desktop Purpose').fill('');
    assert.equal(await page.getByLabel('Desktop Name', { exact: true }).inputValue(), 'Untitled Desktop');
    assert.equal(await page.getByLabel('Desktop Purpose').inputValue(), 'Personal Workspace');
    const saved = await waitForSaved(
      page,
      (record) => record.desktopOptions?.[0]?.subtitle === 'Personal Workspace',
      'the emptied purpose',
    );
    assert.equal(saved.desktopOptions[0].label, 'Untitled Desktop');
  });
});

test('the desktop menu opens from the keyboard and the arrows choose another desktop', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.focus('.desktop-menu .header-trigger');
    await page.keyboard.press('ArrowDown');
    await page.locator('.desktop-options').waitFor();
    assert.match((await focused(page)).text, /^Desktop 1/);

    await page.keyboard.press('ArrowDown');
    assert.match((await focused(page)).text, /^Desktop 2/);
    await page.keyboard.press('Enter');

    await page.locator('.desktop-options').waitFor({ state: 'detached' });
    await waitFor(async () => (await shownCardIds(page)).join() === 'connectors,creative,nightcafe,suno', {
      message: "desktop-2's cards",
      timeoutMs: 5000,
    });
    assert.equal(await page.locator('.desktop-menu .header-trigger-name').textContent(), 'Desktop 2');
    assert.equal((await focused(page)).within, 'desktop-menu');
    await waitForSaved(page, (record) => record.desktopId === 'desktop-2', 'desktop-2 as the current desktop');
  });
});

test("the start menu's keys: Enter opens it on its first entry, the arrows wrap, Home and End jump, Escape returns", async () => {
  await suite.withCanvas({}, async (page) => {
    await page.focus('.moxi-start-trigger');
    await page.keyboard.press('Enter');
    await page.locator('.moxi-start-panel').waitFor();
    const steps = [
      [null, 'Open Companion Studio'],
      ['ArrowUp', 'Open Game Lounge'],
      ['ArrowDown', 'Open Companion Studio'],
      ['End', 'Open Game Lounge'],
      ['Home', 'Open Companion Studio'],
      ['ArrowDown', 'Pop Out Companion'],
    ];
    for (const [key, entry] of steps) {
      if (key) await page.keyboard.press(key);
      assert.equal((await focused(page)).text, entry, `after ${key ?? 'opening'}`);
    }
    await page.keyboard.press('Escape');
    await page.locator('.moxi-start-panel').waitFor({ state: 'detached' });
    assert.match((await focused(page)).className, /moxi-start-trigger/);
  });
});

test('"Open Game Lounge" opens desktop-3 and closes the start menu', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.moxi-start-trigger');
    await page.getByRole('menuitem', { name: 'Open Game Lounge' }).click();
    await page.locator('.moxi-start-panel').waitFor({ state: 'detached' });
    await waitFor(async () => (await shownCardIds(page)).join() === 'connectors,explore,social,tools', {
      message: "desktop-3's cards",
      timeoutMs: 5000,
    });
  });
});

test('the start-up option desktop-menu opens the desktop menu', async () => {
  await suite.withCanvas({ query: '?desktop-menu' }, async (page) => {
    assert.ok(await page.locator('.header-menu.desktop-options').isVisible());
    assert.deepEqual(await openPopups(page), ['header-menu desktop-options']);
  });
});

const NARROW_STEPS = [
  { width: 1041, clock: true, switcher: true, barHeight: 78 },
  { width: 1040, clock: false, switcher: true, barHeight: 78 },
  { width: 801, clock: false, switcher: true, barHeight: 78 },
  { width: 800, clock: false, switcher: false, barHeight: 64 },
];

for (const { width, clock, switcher, barHeight } of NARROW_STEPS) {
  test(`at ${width} px wide the clock is ${clock ? 'shown' : 'hidden'} and the desktop switcher ${switcher ? 'shown' : 'hidden'}`, async () => {
    await suite.withCanvas({ viewport: { width, height: 800 } }, async (page) => {
      assert.equal(await page.locator('.clock-display').isVisible(), clock);
      assert.equal(await page.locator('.desktop-menu').isVisible(), switcher);
      assert.equal(await page.locator('.header-trigger-label').first().isVisible(), width > 1040, 'the small labels');
      assert.equal((await page.locator('.topbar').boundingBox()).height, barHeight);
    });
  });
}

test("the dock's Home closes every open menu and panel", async () => {
  await suite.withCanvas({}, async (page) => {
    await page.getByRole('button', { name: 'Open Mood Scenes' }).click();
    await page.getByRole('button', { name: 'Quick Settings' }).click();
    await page.click('.edit-layout-trigger');
    assert.deepEqual(await openPopups(page), ['profile-panel']);
    await page.click('.moxi-start-trigger');
    await page.click('.mood-trigger');
    assert.equal((await openPopups(page)).length, 3);

    await page.getByRole('button', { name: 'Desktop Canvas' }).click();
    assert.deepEqual(await openPopups(page), []);
    assert.equal(await page.locator('.edit-layout-trigger.is-active').count(), 0);
  });
});

test("the dock's Search and All Apps open the app drawer, All Apps shown active while it is open", async () => {
  await suite.withCanvas({}, async (page) => {
    const allApps = page.getByRole('button', { name: 'Open All Apps' });
    const active = async () => /\bis-active\b/.test(await allApps.getAttribute('class'));
    assert.equal(await active(), false);
    await page.getByRole('button', { name: 'Search Apps' }).click();
    assert.equal(await active(), true);
    await allApps.click();
    assert.equal(await active(), false);
    await allApps.click();
    assert.equal(await active(), true);
    assert.equal(await page.getByRole('button', { name: 'Search Apps' }).getAttribute('title'), 'Search Apps');
  });
});

for (const entry of ['Privacy & Safety', 'Backup & Restore']) {
  test(`the profile entry "${entry}" opens the Edit Layout panel and closes the profile panel`, async () => {
    await suite.withCanvas({}, async (page) => {
      await page.click('.profile-button');
      assert.deepEqual(await page.locator('.profile-panel .profile-entry').allTextContents(), [
        'Profile & Appearance',
        'Privacy & Safety',
        'Backup & Restore',
        'Account & Cloud Sync',
        'Sign Out (Prototype)',
      ]);
      await page.getByRole('menuitem', { name: entry }).click();
      assert.deepEqual(await openPopups(page), []);
      assert.equal(await page.locator('.edit-layout-trigger.is-active').count(), 1);
    });
  });
}

test('the clock advances at the minute and switches to 24-hour time when pressed', async () => {
  const context = await suite.browser.newContext({ locale: 'en-US', timezoneId: 'UTC', reducedMotion: 'reduce' });
  try {
    await keepToLoopback(context);
    await context.clock.install({ time: new Date(Date.UTC(2025, 11, 14, 13, 4, 50)) });
    const page = await context.newPage();
    await page.goto(suite.preview.url);
    await page.waitForSelector('.group-layout [data-group-id]');
    const clockText = async () => (await page.locator('.clock-display').textContent()).replace(/\u202f/g, ' ');

    assert.equal(await clockText(), 'Sun, Dec 14 · 1:04 PM');
    await page.clock.runFor(12_000);
    assert.equal(await clockText(), 'Sun, Dec 14 · 1:05 PM');
    await page.click('.clock-display');
    assert.equal(await clockText(), 'Sun, Dec 14 · 13:05');
    await page.clock.runFor(60_000);
    assert.equal(await clockText(), 'Sun, Dec 14 · 13:06');
    assert.equal(await page.locator('.clock-display').getAttribute('title'), 'Toggle 12 Or 24 Hour Time');
  } finally {
    await context.close();
  }
});

test('a full device store says so in the start menu heading and the change is kept until saved', async () => {
  await suite.withCanvas({}, async (page) => {
    assert.ok((await fillDeviceStore(page)) > 0);
    await page.click('.desktop-menu .header-trigger');
    await page.getByLabel('Desktop Name', { exact: true }).fill('Evening Writing Room');
    await page.click('.moxi-start-trigger');

    const status = page.locator('.moxi-start-panel .workspace-status');
    await waitFor(async () => (await status.textContent()) === 'Device Storage Is Full. Recent Changes Are Kept Until Nestglow Closes.', {
      message: 'the full store in the status line',
      timeoutMs: 5000,
    });
    assert.equal(await page.locator('.moxi-start-panel strong').textContent(), 'Moxi Start');
    assert.equal(await page.locator('.desktop-menu .header-trigger-name').textContent(), 'Evening Writing Room');
    const refused = await savedWorkspace(page);
    assert.notEqual(refused.desktopOptions.find((desktop) => desktop.id === 'desktop-1').label, 'Evening Writing Room');

    await emptyDeviceStoreFiller(page);
    await page.getByRole('menuitem', { name: 'Save Workspace Now' }).click();
    await page.locator('.moxi-start-panel').waitFor({ state: 'detached' });
    const saved = await savedWorkspace(page);
    assert.equal(saved.desktopOptions.find((desktop) => desktop.id === 'desktop-1').label, 'Evening Writing Room');
    await page.click('.moxi-start-trigger');
    assert.equal(await status.textContent(), 'Saved Locally Just Now');
  });
});
