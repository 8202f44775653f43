// The chrome in the real window: a desktop pack downloaded from the Moxi Library lands in the download folder of
// the program's home under its slug name (a second one under a new name), choosing it again in the library's file
// input adds it as a desktop, and the dock's Home closes every popup.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { chooseFile, filesIn } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, clickButton, isPresent } from '../lib/ui.mjs';

const harness = hostSuite();

async function openLibrary(session) {
  if (await isPresent(session, '.moxi-library')) return;
  await click(session, '.moxi-start-trigger');
  await clickButton(session, '.moxi-start-panel', 'Open Moxi Library');
  await waitFor(() => isPresent(session, '.moxi-library'), { message: 'the Moxi Library to open' });
}

const savedDesktops = (session) =>
  session.execute(
    `const record = JSON.parse(localStorage.getItem('nestglow-workspace-v1') ?? 'null');
     return record && { current: record.desktopId, labels: record.desktopOptions.map((desktop) => desktop.label) };`,
  );

test('a desktop pack downloads under its slug name, then under a new name, and imports as a desktop', async () => {
  const session = await harness.current();
  await openLibrary(session);
  const packName = 'desktop-1-desktop-pack.nestglow.json';
  const secondName = 'desktop-1-desktop-pack.nestglow (1).json';

  await clickButton(session, '.moxi-library', 'Download This Desktop Pack');
  await waitFor(async () => packName in (await filesIn(harness.folders.downloads)), { message: `${packName} in Downloads` });
  await clickButton(session, '.moxi-library', 'Download This Desktop Pack');
  await waitFor(async () => secondName in (await filesIn(harness.folders.downloads)), { message: `${secondName} in Downloads` });

  await click(session, '.moxi-library [aria-label="Close Moxi Library"]');
  await click(session, '.edit-layout-trigger');
  await clickButton(session, '.layout-tabs', 'Desktops');
  assert.match(
    await session.execute(`return document.querySelector('.layout-panel .ai-note').textContent;`),
    /Desktop Pack Downloaded\. Share The \.nestglow\.json File With Someone You Trust\. Saved As desktop-1-desktop-pack\.nestglow \(1\)\.json\./,
  );

  const files = await filesIn(harness.folders.downloads);
  const pack = JSON.parse(files[packName]);
  assert.deepEqual([pack.kind, pack.version, pack.desktop.id, pack.desktop.label], ['nestglow-desktop-pack', 1, 'desktop-1', 'Desktop 1']);
  assert.equal(Object.keys(pack.desktop.positions).length, 12);
  assert.equal(files[secondName], files[packName].replace(pack.exportedAt, JSON.parse(files[secondName]).exportedAt));

  await click(session, '.edit-layout-trigger');
  await openLibrary(session);
  const before = await savedDesktops(session);
  await chooseFile(session, '.moxi-library input[type="file"]', path.join(harness.folders.downloads, packName));
  await waitFor(async () => (await savedDesktops(session))?.labels.length === before.labels.length + 1, {
    message: 'the imported desktop to be saved',
  });
  const after = await savedDesktops(session);
  assert.deepEqual(after.labels, [...before.labels, 'Desktop 1']);
  assert.match(after.current, /^desktop-pack-\d+$/);
  assert.match(await session.execute(`return document.querySelector('.desktop-menu .header-trigger').textContent;`), /Desktop 1/);
});

test("the dock's Home closes the start menu, the desktop menu, the Edit Layout panel and the library together", async () => {
  const session = await harness.current();
  await openLibrary(session);
  await click(session, '.desktop-menu .header-trigger');
  await click(session, '.edit-layout-trigger');
  await click(session, '.moxi-start-trigger');
  const popups = ['.moxi-start-panel', '.desktop-options', '.layout-panel', '.moxi-library'];
  for (const css of popups) await waitFor(() => isPresent(session, css), { message: `${css} open` });

  await click(session, '.dock [aria-label="Desktop Canvas"]');
  for (const css of popups) await waitFor(async () => !(await isPresent(session, css)), { message: `${css} closed` });
});
