// The Music Locker step driven through the real window as a user would: the studio opens on the Locker from the
// app drawer, Choose Folder and Import Exported Files are answered by the host's dialogs (NESTGLOW_TEST_FOLDER and
// NESTGLOW_TEST_IMPORT under --automation), and links point at a local HTTP server.
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { startLocalServer } from '../lib/local-server.mjs';
import { click, clickButton, textOf, waitForText } from '../lib/ui.mjs';

const song = Buffer.alloc(600 * 1024, 3);
const cover = Buffer.alloc(2048, 9);
const STATUS = '.suno-workbench-status [role="status"]';
const DOWNLOAD_FAILED =
  'Nestglow Could Not Download That Link. It May Be A Web Page, protected, or blocked by the source. Use The Official Export, Then Import The File Here.';
let server;
let root;
let folder;
let base;

const harness = hostSuite(async () => {
  root = await mkdtemp(path.join(tmpdir(), 'nestglow-locker-step-'));
  folder = path.join(root, 'Song Locker');
  const exported = path.join(root, 'exported');
  await mkdir(folder);
  await mkdir(exported);
  await writeFile(path.join(exported, 'Cover Art.png'), cover);
  server = await startLocalServer((request, response) => {
    if (request.url === '/audio/first%20light.mp3') response.writeHead(200, { 'content-type': 'audio/mpeg' }).end(song);
    else if (request.url === '/song-page')
      response.writeHead(200, { 'content-type': 'text/html' }).end('<!doctype html><p>a song page</p>');
    else response.writeHead(404).end();
  });
  base = server.base;
  return { env: { NESTGLOW_TEST_FOLDER: folder, NESTGLOW_TEST_IMPORT: path.join(exported, 'Cover Art.png') } };
});

after(async () => {
  await server?.stop();
  if (root) await rm(root, { recursive: true, force: true });
});

const assetRows = (session) =>
  session.execute(`return [...document.querySelectorAll('.suno-locker-asset')].map((row) => [
    row.querySelector('.suno-locker-asset-copy strong').textContent,
    row.querySelector('.suno-locker-asset-copy small').textContent,
    [...row.querySelectorAll('.suno-locker-asset-actions button')].map((button) => button.textContent),
  ]);`);

const figures = (session) => session.execute(`return [...document.querySelectorAll('.suno-locker-stat')].map((stat) => stat.textContent);`);

/** The studio open on the Locker step with the folder chosen and the rights confirmed, as the first test leaves it. */
async function lockerSession() {
  const session = await harness.current();
  assert.equal(await textOf(session, '.suno-locker-storage-copy strong'), 'Song Locker', 'the first test chose the folder');
  return session;
}

async function addLink(session, link) {
  await session.sendKeys(await session.findElement('.suno-locker-add-card input[type="url"]'), link);
  await clickButton(session, '.suno-locker-add-card', 'Add To Music Locker');
  await waitForText(
    session,
    STATUS,
    'Source Link Added To Your Music Locker. Use Download Only For A Direct Asset Link You Are Allowed To Save.',
  );
}

test('from the app drawer to a stored download: folder, rights, link and Download', async () => {
  const session = await harness.current();
  await click(session, '.dock-apps');
  await clickButton(session, '.app-drawer', 'Music Locker');
  await waitForText(session, '.suno-workbench-tabs .is-active', 'Locker');
  assert.equal(await textOf(session, '.suno-workbench-body h3'), 'Keep Your Project Assets Together.');
  assert.deepEqual(await figures(session), ['0Linked Assets', '0Stored Files', '—Folder Status']);

  await clickButton(session, '.suno-locker-storage-card', 'Choose Folder');
  await waitForText(session, STATUS, 'Music Locker Ready In “Song Locker”. Nestglow Will Only Write Files You Explicitly Add Or Download.');
  assert.equal(await textOf(session, '.suno-locker-storage-copy strong'), 'Song Locker');

  await addLink(session, `  ${base}/audio/first%20light.mp3  `);
  assert.deepEqual(await assetRows(session), [['first light.mp3', 'Audio · Source Link', ['Open', 'Download', '×']]]);
  await clickButton(session, '.suno-locker-asset-actions', 'Download');
  await waitForText(session, STATUS, 'Confirm That You Have Permission To Store The Asset Before Downloading It.');
  assert.deepEqual(await readdir(folder), [], 'nothing is written before the rights are confirmed');

  await click(session, '.suno-locker-rights input');
  await clickButton(session, '.suno-locker-asset-actions', 'Download');
  await waitForText(session, STATUS, 'Saved first light.mp3 To Song Locker.');
  const [stored] = await readdir(folder);
  assert.match(stored, /^\d{13}-first light\.mp3$/);
  assert.deepEqual(await readFile(path.join(folder, stored)), song);
  assert.deepEqual(await assetRows(session), [['first light.mp3', 'Audio · Stored · 600 KB', ['Open', '×']]]);
  assert.deepEqual(await figures(session), ['1Linked Assets', '1Stored Files', 'ReadyFolder Status']);
});

test('a link answering a web page fails with the download message and writes nothing', async () => {
  const session = await lockerSession();
  const held = await readdir(folder);
  await addLink(session, `${base}/song-page`);
  await clickButton(session, '.suno-locker-asset:first-child .suno-locker-asset-actions', 'Download');
  await waitForText(session, STATUS, DOWNLOAD_FAILED);
  assert.deepEqual(await readdir(folder), held);
  assert.deepEqual((await assetRows(session))[0], ['song-page', 'Audio · Source Link', ['Open', 'Download', '×']]);
  assert.equal(
    await session.execute(`return document.querySelector('.suno-locker-add-card button').disabled;`),
    false,
    'the studio is no longer busy',
  );
});

test('an imported file is copied into the folder and listed first as stored', async () => {
  const session = await lockerSession();
  const held = await readdir(folder);
  await clickButton(session, '.suno-locker-add-card', 'Import Exported Files');
  await waitForText(session, STATUS, '1 File Was Copied Into Song Locker.');
  const added = (await readdir(folder)).filter((name) => !held.includes(name));
  assert.equal(added.length, 1);
  assert.match(added[0], /^\d{13}-Cover Art\.png$/);
  assert.deepEqual(await readFile(path.join(folder, added[0])), cover);
  assert.deepEqual((await assetRows(session))[0], ['Cover Art', 'Image · Stored · 2 KB', ['×']]);
  assert.deepEqual(await figures(session), ['3Linked Assets', '2Stored Files', 'ReadyFolder Status']);
});
