// The Music Locker's host services in the real window: the chosen folder is known to the page by a handle and
// its name, a link from a local HTTP server is downloaded into that folder with progress events, links that answer
// a web page, nothing or a failure (also after a redirect to another scheme) store nothing, and imported files are
// copied in. Downloads of one name started together each end as a file of their own, and no temporary file outlives
// the program: one of a download cut by the program's end goes with it, one left by a killed run goes when the folder
// is chosen again. The native dialogs are answered through NESTGLOW_TEST_FOLDER and NESTGLOW_TEST_IMPORT (read only
// under --automation).
import assert from 'node:assert/strict';
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { startLocalServer } from '../lib/local-server.mjs';
import { waitFor } from '../lib/processes.mjs';

const song = Buffer.alloc(600 * 1024, 7);
let server;
let root;
let folder;
let base;
// Answers that never end, held so the server can let them go at the end.
const stalled = new Set();

const takeOf = (number) => `take number ${number} `.repeat(2000);

function serve(request, response) {
  const same = /^\/same\.mp3\?take=(\d+)$/.exec(request.url);
  if (same) return response.writeHead(200, { 'content-type': 'audio/mpeg' }).end(takeOf(same[1]));
  if (request.url === '/endless.mp3') {
    stalled.add(response);
    response.writeHead(200, { 'content-type': 'audio/mpeg' });
    return response.write(Buffer.alloc(64 * 1024, 5));
  }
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

const harness = hostSuite(async () => {
  root = await mkdtemp(path.join(tmpdir(), 'nestglow-locker-e2e-'));
  folder = path.join(root, 'Song Locker');
  const exported = path.join(root, 'exported');
  await mkdir(folder);
  await mkdir(exported);
  await writeFile(path.join(exported, 'Final Mix.wav'), 'RIFF-final');
  await writeFile(path.join(exported, 'lyrics.lrc'), '[00:01] la');
  server = await startLocalServer(serve);
  base = server.base;
  return {
    env: {
      NESTGLOW_TEST_FOLDER: folder,
      NESTGLOW_TEST_IMPORT: [path.join(exported, 'Final Mix.wav'), path.join(exported, 'lyrics.lrc')].join('\n'),
    },
  };
});

after(async () => {
  for (const response of stalled) response.destroy();
  await server?.stop();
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
  assert.deepEqual(
    await invoke(session, 'locker_download', { handle: 'locker-forged', url: `${base}/files/song%20take.mp3`, fileName: 'x.mp3' }),
    {
      ok: false,
      message: 'Choose A Music Locker Folder First.',
    },
  );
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

test('downloads of one name started together each end as a file of their own under the name answered', async () => {
  const session = await harness.current();
  const handle = await chooseFolder(session);
  const before = await readdir(folder);
  const answers = await session.executeAsync(
    `const [handle, base, done] = arguments;
     Promise.all(Array.from({ length: 40 }, (_, take) =>
       window.__NESTGLOW__.invoke('locker_download', { handle, url: base + '/same.mp3?take=' + take, fileName: 'same.mp3' })
         .then((value) => ({ ok: true, value }), (error) => ({ ok: false, message: String(error.message) })),
     )).then(done);`,
    [handle, base],
  );
  const names = new Set();
  for (const [take, answer] of answers.entries()) {
    assert.equal(answer.ok, true, answer.message);
    assert.match(answer.value.fileName, /^\d{13}-same( \(\d+\))?\.mp3$/);
    const text = await readFile(path.join(folder, answer.value.fileName), 'utf8');
    assert.ok(text === takeOf(take), `${answer.value.fileName} holds download ${take}, not another one`);
    names.add(answer.value.fileName);
  }
  assert.equal(names.size, 40, 'no two downloads answered the same file');
  const added = (await readdir(folder)).filter((name) => !before.includes(name));
  assert.deepEqual(added.sort(), [...names].sort(), 'the folder holds every download and nothing else new');
});

test("a download cut by the program's end leaves no temporary file, and one a killed run left goes when the folder is chosen", async () => {
  const temporaries = async () => (await readdir(folder)).filter((name) => name.startsWith('.nestglow-locker-'));
  const session = await harness.current();
  const handle = await chooseFolder(session);
  await session.execute(
    `window.__NESTGLOW__.invoke('locker_download', { handle: arguments[0], url: arguments[1], fileName: 'endless.mp3' }).catch(() => {});`,
    [handle, `${base}/endless.mp3`],
  );
  await waitFor(async () => (await temporaries()).length === 1, { message: 'the download to have its temporary file' });
  const [pid] = await harness.programProcesses();
  process.kill(pid, 'SIGTERM');
  await waitFor(async () => !(await harness.programProcesses()).includes(pid), { message: 'the program to end', timeoutMs: 15000 });
  await harness.forget(session);
  assert.deepEqual(await temporaries(), [], 'the cut download left no temporary file');
  assert.ok(!(await readdir(folder)).some((name) => name.includes('endless')), 'and no file under its name');

  const stale = '.nestglow-locker-0a1b2c3d4e5f.part';
  const lookalikes = ['.nestglow-locker-mine.part', '.nestglow-locker-0a1b2c3d4e5f.part.bak'];
  for (const name of [stale, ...lookalikes]) await writeFile(path.join(folder, name), 'left behind');
  await chooseFolder(await harness.current());
  assert.deepEqual((await temporaries()).sort(), lookalikes.sort(), "only the file of the program's own form went");
  for (const name of lookalikes) await rm(path.join(folder, name));
});
