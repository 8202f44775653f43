// Files the page saves and chooses in the real window: save_download lands generated files in the download folder
// of the program's (temporary) home without ever replacing one, page-made names cannot leave that folder, a page's
// own download link writes nothing, and WebDriver can choose a file in a page's file input.
import assert from 'node:assert/strict';
import { mkdir, stat, writeFile } from 'node:fs/promises';
import path from 'node:path';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostSuite } from '../lib/host-suite.mjs';
import { chooseFile, filesIn, invoke } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';

const harness = hostSuite();

test('the same name saved twice lands as x.json and x (1).json in a private Downloads folder', async () => {
  const session = await harness.current();
  const first = '{\n  "kind": "first"\n}';
  const second = '{\n  "kind": "second ’ · ×"\n}';
  assert.deepEqual(await invoke(session, 'save_download', { fileName: 'x.json', text: first }), {
    ok: true,
    value: { fileName: 'x.json' },
  });
  assert.deepEqual(await invoke(session, 'save_download', { fileName: 'x.json', text: second }), {
    ok: true,
    value: { fileName: 'x (1).json' },
  });
  assert.deepEqual(await filesIn(harness.folders.downloads), { 'x (1).json': second, 'x.json': first });
  assert.equal((await stat(harness.folders.downloads)).mode & 0o777, 0o700);
});

test('names with folders in them stay inside the download folder', async () => {
  const session = await harness.current();
  const saved = [];
  for (const fileName of ['../../evil.json', '/etc/x', '..']) {
    const answer = await invoke(session, 'save_download', { fileName, text: fileName });
    assert.equal(answer.ok, true, answer.message);
    assert.equal(path.basename(answer.value.fileName), answer.value.fileName);
    saved.push(answer.value.fileName);
  }
  const files = await filesIn(harness.folders.downloads);
  assert.deepEqual(
    saved.map((name) => files[name]),
    ['../../evil.json', '/etc/x', '..'],
  );
  assert.deepEqual(Object.keys(await filesIn(harness.folders.home)), [], 'no file beside the folders of the home');
});

test('a missing file name or text is refused and saves nothing', async () => {
  const session = await harness.current();
  const before = await filesIn(harness.folders.downloads);
  assert.deepEqual(await invoke(session, 'save_download', { fileName: 'y.json' }), { ok: false, message: 'Argument Must Be Text: text.' });
  assert.deepEqual(await invoke(session, 'save_download', { text: '{}' }), { ok: false, message: 'Argument Must Be Text: fileName.' });
  assert.deepEqual(await filesIn(harness.folders.downloads), before);
});

test('a page-made download link of a blob writes nothing and the page stays', async () => {
  const session = await harness.current();
  const before = await filesIn(harness.folders.downloads);
  await session.execute(`
    const url = URL.createObjectURL(new Blob(['{"from":"link"}'], { type: 'application/json' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = 'link.json';
    document.body.append(link);
    link.click();
    link.remove();`);
  // Nothing is expected to happen; the pause gives a download, were one started, the time to show up.
  await sleep(1500);
  assert.equal(await session.currentUrl(), 'nestglow://app/index.html');
  assert.equal(await session.execute('return Boolean(window.__NESTGLOW__);'), true);
  assert.deepEqual(await filesIn(harness.folders.downloads), before);
  assert.deepEqual(Object.keys(await filesIn(harness.folders.home)), []);
});

test('WebDriver chooses a file in a hidden file input and the page reads its text', async () => {
  const session = await harness.current();
  const chosen = path.join(harness.folders.home, 'chosen', 'shared-desktop-pack.nestglow.json');
  const text = '{\n  "kind": "nestglow-desktop-pack",\n  "label": "Shared ’ Desk"\n}';
  await mkdir(path.dirname(chosen), { recursive: true });
  await writeFile(chosen, text);
  await session.execute(`
    const input = document.createElement('input');
    input.type = 'file';
    input.id = 'e2e-file';
    input.accept = '.json,.nestglow.json,application/json';
    input.hidden = true;
    window.e2eChosen = null;
    input.addEventListener('change', async () => {
      const [file] = input.files;
      window.e2eChosen = { name: file.name, text: await file.text() };
    });
    document.body.append(input);`);
  await chooseFile(session, '#e2e-file', chosen);
  const read = await waitFor(() => session.execute('return window.e2eChosen;'), { message: 'the chosen file to be read' });
  assert.deepEqual(read, { name: 'shared-desktop-pack.nestglow.json', text });
  await session.execute('document.getElementById("e2e-file").remove();');
});

test('with a download folder named by the desktop, files land there', async () => {
  await harness.close(await harness.current());
  await writeFile(path.join(harness.folders.configHome, 'user-dirs.dirs'), 'XDG_DOWNLOAD_DIR="$HOME/Fetched"\n');
  const session = await harness.current();
  assert.deepEqual(await invoke(session, 'save_download', { fileName: 'x.json', text: 'named' }), {
    ok: true,
    value: { fileName: 'x.json' },
  });
  assert.deepEqual(await filesIn(path.join(harness.folders.home, 'Fetched')), { 'x.json': 'named' });
});
