// Music Locker imports in the real window that cannot be copied whole: the host's file dialog (answered through
// NESTGLOW_TEST_IMPORT under --automation) chooses a good file, a middle one and another good file. A middle one
// that is a named pipe, a folder or missing is refused at once, and the copies the import had already made are
// removed again, so the folder is as it was; a readable middle file lets all three in, each under a name of its own.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';

const run = promisify(execFile);
const NOT_COPIED = { ok: false, message: 'The Files Could Not Be Copied Into The Folder.' };
let root;
let folder;
let middle;

const harness = hostSuite(async () => {
  root = await mkdtemp(path.join(tmpdir(), 'nestglow-locker-import-'));
  folder = path.join(root, 'Song Locker');
  const exported = path.join(root, 'exported');
  await mkdir(folder);
  await mkdir(path.join(exported, 'other'), { recursive: true });
  await writeFile(path.join(exported, 'take.wav'), 'first take');
  await writeFile(path.join(exported, 'other', 'take.wav'), 'last take');
  await writeFile(path.join(folder, 'song.mp3'), "the user's own");
  middle = path.join(exported, 'middle.wav');
  return {
    env: {
      NESTGLOW_TEST_FOLDER: folder,
      NESTGLOW_TEST_IMPORT: [path.join(exported, 'take.wav'), middle, path.join(exported, 'other', 'take.wav')].join('\n'),
    },
  };
});

after(async () => {
  if (root) await rm(root, { recursive: true, force: true });
});

async function importChosen(session) {
  const chosen = await invoke(session, 'locker_choose_folder');
  assert.equal(chosen.ok, true, chosen.message);
  return invoke(session, 'locker_import_files', { handle: chosen.value.handle });
}

test('a named pipe, a folder or a missing file among the chosen ones is refused and no copy stays', async () => {
  const session = await harness.current();
  const held = (await readdir(folder)).sort();
  await run('mkfifo', [middle]);
  // A second import after the first must be answered as well: nothing is left waiting on the pipe.
  for (const round of ['a named pipe', 'a named pipe again']) {
    assert.deepEqual(await importChosen(session), NOT_COPIED, round);
    assert.deepEqual((await readdir(folder)).sort(), held, `${round}: the folder is as it was`);
  }
  await rm(middle);
  await mkdir(middle);
  assert.deepEqual(await importChosen(session), NOT_COPIED, 'a folder');
  assert.deepEqual((await readdir(folder)).sort(), held, 'a folder: the folder is as it was');
  await rm(middle, { recursive: true });
  assert.deepEqual(await importChosen(session), NOT_COPIED, 'a missing file');
  assert.deepEqual((await readdir(folder)).sort(), held, 'a missing file: the folder is as it was');
  assert.equal(await readFile(path.join(folder, 'song.mp3'), 'utf8'), "the user's own");
});

test('readable files of one name imported together each keep a file of their own', async () => {
  const session = await harness.current();
  await rm(middle, { recursive: true, force: true });
  await writeFile(middle, 'middle take');
  const answer = await importChosen(session);
  assert.equal(answer.ok, true, answer.message);
  assert.deepEqual(
    answer.value.files.map(({ name, sizeBytes }) => [name, sizeBytes]),
    [
      ['take.wav', 10],
      ['middle.wav', 11],
      ['take.wav', 9],
    ],
  );
  const names = answer.value.files.map(({ fileName }) => fileName);
  assert.equal(new Set(names).size, 3, names.join(', '));
  for (const [index, text] of ['first take', 'middle take', 'last take'].entries()) {
    assert.equal(await readFile(path.join(folder, names[index]), 'utf8'), text, names[index]);
  }
});
