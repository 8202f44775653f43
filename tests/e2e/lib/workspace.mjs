// Opening the preview canvas in Chromium with a known device store: an optional workspace record is put in place
// before the interface starts (once per tab, so a reload keeps what the interface saved), and every write of the
// workspace record and every pointer move is logged in the page with its time.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fixturesDir } from './paths.mjs';
import { waitFor } from './processes.mjs';

export const WORKSPACE_KEY = 'nestglow-workspace-v1';

export async function workspaceFixture(name) {
  return JSON.parse(await readFile(path.join(fixturesDir, 'workspaces', `${name}.json`), 'utf8'));
}

function installWorkspaceProbe({ key, seed }) {
  if (seed !== null && !sessionStorage.getItem('e2e-workspace-seeded')) {
    localStorage.setItem(key, seed);
    sessionStorage.setItem('e2e-workspace-seeded', 'yes');
  }
  const writes = [];
  const probe = { writes, pointerMoves: [] };
  Object.defineProperty(window, '__workspaceProbe', { value: probe });
  const setItem = Storage.prototype.setItem;
  Storage.prototype.setItem = function recordWrite(name, value) {
    if (this === window.localStorage && name === key) writes.push({ at: performance.now(), value: String(value) });
    return setItem.call(this, name, value);
  };
  window.addEventListener('pointermove', () => probe.pointerMoves.push(performance.now()), true);
}

/** Refuses every request of the context that does not go to 127.0.0.1 (outside images, fonts, ...). */
export async function keepToLoopback(context) {
  await context.route(
    (url) => url.hostname !== '127.0.0.1',
    (route) => route.abort('blockedbyclient'),
  );
}

/**
 * Opens the canvas in a new browser context. `seed` is a workspace record (object) or null for an empty store, and
 * `seedText` the stored text itself when it must be exactly that; the page asks for reduced motion unless
 * `reducedMotion` says otherwise; `screen` sets the emulated screen's size. Resolves once the board holds cards
 * and, unless `startSave` is false, the start-up save has been written.
 */
export async function openCanvas(
  browser,
  url,
  { viewport = { width: 1440, height: 900 }, seed = null, seedText = null, reducedMotion = 'reduce', screen, startSave = true } = {},
) {
  const context = await browser.newContext({ viewport, reducedMotion, ...(screen ? { screen } : {}) });
  await keepToLoopback(context);
  await context.addInitScript(installWorkspaceProbe, {
    key: WORKSPACE_KEY,
    seed: seedText ?? (seed === null ? null : JSON.stringify(seed)),
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.pageErrors = errors;
  await page.goto(url);
  await waitForCanvas(page, { startSave });
  return page;
}

/** Waits for the drawn cards and, unless `startSave` is false, for the start-up write of the workspace record. */
export async function waitForCanvas(page, { startSave = true } = {}) {
  await page.waitForSelector('.group-layout [data-group-id]', { timeout: 15000 });
  if (!startSave) return;
  await waitFor(() => workspaceWriteCount(page), { message: 'the start-up save of the workspace', timeoutMs: 5000 });
}

export function workspaceWriteCount(page) {
  return page.evaluate(() => window.__workspaceProbe.writes.length);
}

/** The workspace record as it stands in the device store. */
export async function savedWorkspace(page) {
  const text = await page.evaluate((key) => localStorage.getItem(key), WORKSPACE_KEY);
  return text === null ? null : JSON.parse(text);
}

/**
 * Waits until the saved workspace record satisfies `expectation` and returns it; on time-out the error shows
 * the record as it was last seen.
 */
export async function waitForSaved(page, expectation, message) {
  let last = null;
  try {
    return await waitFor(
      async () => {
        last = await savedWorkspace(page);
        return last !== null && expectation(last) && last;
      },
      { message, timeoutMs: 5000 },
    );
  } catch {
    throw new Error(`The saved workspace never showed ${message}; last saved: ${JSON.stringify(last)}`);
  }
}

/** The logged writes of this page (time, record) and the times of the pointer moves, in page milliseconds. */
export function workspaceWrites(page) {
  return page.evaluate(() => ({
    writes: window.__workspaceProbe.writes.map(({ at, value }) => ({ at, record: JSON.parse(value) })),
    pointerMoves: [...window.__workspaceProbe.pointerMoves],
  }));
}

/** Waits until a write after the first `count` ones has landed and no further one follows within `settleMs`. */
export async function waitForNextSave(page, count, settleMs = 600) {
  await waitFor(async () => (await workspaceWriteCount(page)) > count, {
    message: 'the workspace to be saved',
    timeoutMs: 5000,
  });
  await page.waitForTimeout(settleMs);
  return workspaceWrites(page);
}

/** Fills the device store with filler values until it refuses even a one-character value; resolves to their count. */
export function fillDeviceStore(page) {
  return page.evaluate(() => {
    let size = 1 << 20;
    let count = 0;
    while (size >= 1) {
      try {
        localStorage.setItem(`filler-${count}`, 'x'.repeat(size));
        count += 1;
      } catch {
        size = Math.floor(size / 2);
      }
    }
    return count;
  });
}

/** Takes the filler values out of the device store again. */
export function emptyDeviceStoreFiller(page) {
  return page.evaluate(() => {
    for (const key of Object.keys(localStorage)) if (key.startsWith('filler-')) localStorage.removeItem(key);
  });
}
