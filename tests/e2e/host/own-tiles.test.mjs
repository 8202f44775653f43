// The user's own tiles in the real window. The harness's XDG_DATA_HOME holds a few desktop entries: a recording
// program with an icon, one hidden, one NoDisplay, one whose icon no theme has, and a NoDisplay file-manager
// stand-in registered in XDG_CONFIG_HOME as the program for folders. list_applications answers what the menu
// shows; an application tile added through the Add Tile panel starts the recording program; a folder tile (the
// dialog answered by NESTGLOW_TEST_FOLDER) opens in the file-manager stand-in (GIO hands a local folder to its
// %u as a path); forged ids are refused.
import assert from 'node:assert/strict';
import { chmod, copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { repoRoot } from '../lib/paths.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, clickButton, waitForText } from '../lib/ui.mjs';

// The program's own 64-pixel icon stands in for an application's.
const ICON_PNG = path.join(repoRoot, 'packaging', 'icons', 'nestglow-64.png');

let root;
let folder;
let launchLog;
let folderLog;

async function script(file, log) {
  await writeFile(file, `#!/bin/sh\nprintf '%s|%s\\n' "$#" "$*" >> '${log}'\n`);
  await chmod(file, 0o755);
}

const lines = async (file) => (await readFile(file, 'utf8').catch(() => '')).split('\n').filter(Boolean);

async function prepareFolder() {
  root = await mkdtemp(path.join(tmpdir(), 'nestglow-tiles-e2e-'));
  folder = path.join(root, 'Project Files');
  await mkdir(folder);
  return { env: { NESTGLOW_TEST_FOLDER: folder } };
}

/** Desktop entries in the harness's own folders: the recording program, entries the menu hides, the file manager. */
async function installEntries({ folders }) {
  const { home, dataHome, configHome } = folders;
  const applications = path.join(dataHome, 'applications');
  await mkdir(applications, { recursive: true });
  launchLog = path.join(home, 'launched.log');
  folderLog = path.join(home, 'folders.log');
  const launcher = path.join(home, 'record-launch.sh');
  const fileManager = path.join(home, 'record-folder.sh');
  await script(launcher, launchLog);
  await script(fileManager, folderLog);
  const icon = path.join(home, 'recorder.png');
  await copyFile(ICON_PNG, icon);
  const entry = (fields) =>
    `[Desktop Entry]\nType=Application\n${Object.entries(fields)
      .map(([key, value]) => `${key}=${value}`)
      .join('\n')}\n`;
  await writeFile(
    path.join(applications, 'nestglow-test-recorder.desktop'),
    entry({ Name: 'Tile Recorder', GenericName: 'Test Launcher', Exec: launcher, Icon: icon }),
  );
  await writeFile(
    path.join(applications, 'nestglow-test-hidden.desktop'),
    entry({ Name: 'Hidden Recorder', Exec: launcher, Hidden: 'true' }),
  );
  await writeFile(
    path.join(applications, 'nestglow-test-nodisplay.desktop'),
    entry({ Name: 'Quiet Recorder', Exec: launcher, NoDisplay: 'true' }),
  );
  await writeFile(
    path.join(applications, 'nestglow-test-noicon.desktop'),
    entry({ Name: 'Iconless Recorder', Exec: launcher, Icon: 'nestglow-no-such-icon' }),
  );
  await writeFile(
    path.join(applications, 'nestglow-test-files.desktop'),
    entry({ Name: 'Folder Recorder', Exec: `${fileManager} %u`, MimeType: 'inode/directory;', NoDisplay: 'true' }),
  );
  await writeFile(path.join(configHome, 'mimeapps.list'), '[Default Applications]\ninode/directory=nestglow-test-files.desktop\n');
}

const harness = hostSuite(prepareFolder, installEntries);

after(async () => {
  if (root) await rm(root, { recursive: true, force: true });
});

const card = '.group-layout [data-group-id="focus"]';

async function openAddTile(session, action) {
  await click(session, `${card} .group-more`);
  await clickButton(session, `${card} .card-options-menu`, action);
  await waitFor(() => session.execute('return !!document.querySelector(".tile-panel");'), { message: 'the Add Tile panel' });
}

function tileLabels(session) {
  return session.execute(`return [...document.querySelectorAll('${card} .item-grid .desktop-item.is-own-tile')].map((tile) =>
    tile.querySelector('.item-label').textContent + (tile.classList.contains('is-unavailable') ? ' (unavailable)' : ''));`);
}

test('list_applications answers the entries the menu shows, with their icons as small PNGs', async () => {
  const session = await harness.current();
  const listed = await invoke(session, 'list_applications');
  assert.equal(listed.ok, true, listed.message);
  const ours = listed.value.filter((app) => app.id.startsWith('nestglow-test-'));
  assert.deepEqual(
    ours.map(({ id, name, genericName }) => ({ id, name, genericName })),
    [
      { id: 'nestglow-test-noicon.desktop', name: 'Iconless Recorder', genericName: '' },
      { id: 'nestglow-test-recorder.desktop', name: 'Tile Recorder', genericName: 'Test Launcher' },
    ],
  );
  const [iconless, recorder] = ours;
  assert.equal(iconless.icon, null);
  assert.match(recorder.icon, /^data:image\/png;base64,[A-Za-z0-9+/=]+$/);
  const png = Buffer.from(recorder.icon.slice('data:image/png;base64,'.length), 'base64');
  assert.equal(png.readUInt32BE(16), 32, 'drawn 32 pixels wide');
  assert.ok(png.length < 48 * 1024);
});

test('an application tile added through the panel starts the recording program by its desktop entry', async () => {
  const session = await harness.current();
  await openAddTile(session, 'Add Application…');
  await waitFor(() => session.execute('return document.querySelectorAll(".tile-panel-app").length > 0;'), {
    message: 'the listed applications',
  });
  await clickButton(session, '.tile-panel-apps', 'Tile RecorderTest Launcher');
  await waitForText(session, '.tile-panel-status', 'Added Tile Recorder To Focus Space.');
  assert.deepEqual(await tileLabels(session), ['Tile Recorder']);
  assert.equal(
    await session.execute(
      `return document.querySelector('${card} .is-own-tile .item-icon img')?.getAttribute('src').startsWith('data:image/png');`,
    ),
    true,
    "the tile shows the application's own icon",
  );
  await click(session, '.tile-panel [aria-label="Close Add Tile"]');
  await click(session, `${card} .is-own-tile`);
  await waitFor(async () => (await lines(launchLog)).length > 0, { message: 'the recording program to start', timeoutMs: 10000 });
  assert.deepEqual(await lines(launchLog), ['0|'], 'started with no arguments');
});

test('forged application ids are refused and start nothing', async () => {
  const session = await harness.current();
  const before = (await lines(launchLog)).length;
  for (const appId of [
    'nestglow-test-nodisplay.desktop',
    'nestglow-test-hidden.desktop',
    'no-such-app.desktop',
    '../../applications/nestglow-test-recorder.desktop',
    '/bin/sh',
  ]) {
    const answer = await invoke(session, 'launch_application', { appId });
    assert.deepEqual(answer, { ok: false, message: 'This Application Is Not Installed.' }, appId);
  }
  await new Promise((resolve) => setTimeout(resolve, 800));
  assert.equal((await lines(launchLog)).length, before);
});

test('a folder tile opens its folder in the file manager; the page never holds the path; forged ids are refused', async () => {
  const session = await harness.current();
  await openAddTile(session, 'Add Folder…');
  await clickButton(session, '.tile-panel', 'Choose Folder…');
  await waitForText(session, '.tile-panel-status', 'Added Project Files To Focus Space.');
  await click(session, '.tile-panel [aria-label="Close Add Tile"]');
  assert.deepEqual(await tileLabels(session), ['Tile Recorder', 'Project Files']);

  const record = await session.execute('return localStorage.getItem("nestglow-workspace-v1");');
  assert.ok(!record.includes(root), 'the stored workspace holds no path');
  const { folderId } = JSON.parse(record).customItems.focus[1].target;
  assert.match(folderId, /^folder-[0-9a-f]{32}$/);

  await clickButton(session, `${card} .item-grid`, 'Project Files');
  await waitFor(async () => (await lines(folderLog)).length > 0, {
    message: 'the file manager stand-in to receive the folder',
    timeoutMs: 10000,
  });
  assert.deepEqual(await lines(folderLog), [`1|${folder}`], 'the folder, handed to the program for folders');

  for (const forged of ['folder-' + '0'.repeat(32), folder, 'folder-../../etc']) {
    assert.deepEqual(
      await invoke(session, 'open_folder', { folderId: forged }),
      { ok: false, message: 'This Folder Is No Longer Available.' },
      forged,
    );
  }
  await rm(folder, { recursive: true });
  await clickButton(session, `${card} .item-grid`, 'Project Files');
  await waitForText(session, `${card} .group-status`, 'This Folder Is No Longer Available.');
  assert.equal((await lines(folderLog)).length, 1);
});
