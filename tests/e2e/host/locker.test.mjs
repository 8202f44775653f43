// The Music Locker's host services in the real window: the chosen folder is known to the page by a handle and
// its name, a link from a local HTTP server is downloaded into that folder with progress events, links that answer
// a web page, nothing or a failure (also after a redirect to another scheme) store nothing, and imported files are
// copied in. The native dialogs are answered through NESTGLOW_TEST_FOLDER and NESTGLOW_TEST_IMPORT (read only
// under --automation).
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { invoke, startHostHarness } from '../lib/host.mjs';

const song = Buffer.alloc(600 * 1024, 7);
let harness;
let server;
let root;
let folder;
let base;

function serve(request, response) {
  const routes = {
    '/files/song%20take.mp3': () => response.writeHead(200, { 'content-type': 'audio/mpeg' }).end(song),
    '/page': () => response.writeHead(200, { 'content-type': 'Text/HTML; charset=utf-8' }).end('<!doctype html><p>a page</p>'),
    '/empty.mp3': () => response.writeHead(200, { 'content-type': 'audio/mpeg' }).end(),
    '/missing.mp3': () => response.writeHead(404, { 'content-type': 'audio/mpeg' }).end('gone'),
    '/moved.mp3': () => response.writeHead(302, { location: '/files/song%20take.mp3' }).end(),
    '/to-ftp.mp3': () => response.writeHead(302, { location: 'ftp://127.0.0.1/song.mp3' }).end(),
  };
  (routes[request.url] ?? (() => response.writeHead(404).end()))();
}

before(async () => {
  root = await mkdtemp(path.join(tmpdir(), 'nestglow-locker-e2e-'));
  folder = path.join(root, 'Song Locker');
  const exported = path.join(root, 'exported');
  await mkdir(folder);
  await mkdir(exported);
  await writeFile(path.join(exported, 'Final Mix.wav'), 'RIFF-final');
  await writeFile(path.join(exported, 'lyrics.lrc'), '[00:01] la');
  server = createServer(serve);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  base = `http://127.0.0.1:${server.address().port}`;
  harness = await startHostHarness({
    env: {
      NESTGLOW_TEST_FOLDER: folder,
      NESTGLOW_TEST_IMPORT: [path.join(exported, 'Final Mix.wav'), path.join(exported, 'lyrics.lrc')].join('\n'),
    },
  });
});

after(async () => {
  await harness?.stop();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
  if (root) await rm(root, { recursive: true, force: true });
});

async function chooseFolder(session) {
  const chosen = await invoke(session, 'locker_choose_folder');
  assert.equal(chosen.ok, true, chosen.message);
  assert.equal(chosen.value.name, 'Song Locker');
  assert.ok(!chosen.value.handle.includes('/'), 'the handle names no path');
  return chosen.value.handle;
}

test('a direct link lands in the chosen folder with its size, and its progress reaches the page', async () => {
  const session = await harness.current();
  const handle = await chooseFolder(session);
  await session.execute(`
    window.lockerProgress = [];
    window.stopLockerProgress = window.__NESTGLOW__.listen('locker-download-progress', (payload) => window.lockerProgress.push(payload));`);
  for (const route of ['/files/song%20take.mp3', '/moved.mp3']) {
    const answer = await invoke(session, 'locker_download', { handle, url: base + route, fileName: 'song take.mp3' });
    assert.equal(answer.ok, true, answer.message);
    assert.match(answer.value.fileName, /^\d{13}-song take\.mp3$/);
    assert.equal(answer.value.sizeBytes, song.length);
    assert.deepEqual(await readFile(path.join(folder, answer.value.fileName)), song);
  }
  const progress = await session.execute('window.stopLockerProgress(); return window.lockerProgress;');
  assert.ok(progress.length >= 2, 'progress events arrived');
  assert.ok(progress.every(({ receivedBytes }) => receivedBytes > 0 && receivedBytes <= song.length));
});

test('a web page, an empty body, a failure status and a redirect to another scheme store nothing', async () => {
  const session = await harness.current();
  const handle = await chooseFolder(session);
  const before = (await readdir(folder)).sort();
  for (const route of ['/page', '/empty.mp3', '/missing.mp3', '/to-ftp.mp3']) {
    const answer = await invoke(session, 'locker_download', { handle, url: base + route, fileName: 'x.mp3' });
    assert.deepEqual(answer, { ok: false, message: 'The Link Could Not Be Downloaded.' }, route);
  }
  assert.deepEqual((await readdir(folder)).sort(), before, 'no file and no temporary file stays behind');
  assert.deepEqual(await invoke(session, 'locker_download', { handle: 'locker-forged', url: `${base}/files/song%20take.mp3`, fileName: 'x.mp3' }), {
    ok: false,
    message: 'Choose A Music Locker Folder First.',
  });
});

test('imported files are copied into the folder in the order chosen, under the locker name', async () => {
  const session = await harness.current();
  const handle = await chooseFolder(session);
  const answer = await invoke(session, 'locker_import_files', { handle });
  assert.equal(answer.ok, true, answer.message);
  assert.deepEqual(
    answer.value.files.map(({ name, sizeBytes }) => [name, sizeBytes]),
    [
      ['Final Mix.wav', 10],
      ['lyrics.lrc', 10],
    ],
  );
  for (const [index, text] of ['RIFF-final', '[00:01] la'].entries()) {
    const { fileName, name } = answer.value.files[index];
    assert.ok(fileName.endsWith(`-${name}`), fileName);
    assert.equal(await readFile(path.join(folder, fileName), 'utf8'), text);
  }
});
