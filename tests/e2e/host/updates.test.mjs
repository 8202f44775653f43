// Signed updates in the real program, against a release channel made for the test (its own certificate authority,
// release key and HTTPS server on 127.0.0.1) compiled into a test build of the program: a newer release is offered,
// the running version is up to date, a release signed with another key installs nothing, and a good release
// replaces a copy of the program in a temporary folder, which restarts as the new version.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { copyFile, mkdtemp, readFile, readlink, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, isPresent } from '../lib/ui.mjs';
import { buildUpdatePrograms, startReleaseChannel } from '../lib/release-channel.mjs';

const READY = 'Nestglow 0.2.0 Is Ready To Install.';
const UP_TO_DATE = 'Nestglow Is Up To Date.';
const NOT_INSTALLED = 'The Update Could Not Be Installed. Try Checking Again.';

let channel;
let programs;
let folder;
let program;

const harness = hostSuite(async () => {
  channel = await startReleaseChannel();
  programs = await buildUpdatePrograms(channel, ['0.1.5', '0.2.0']);
  // The program under test is a copy of the 0.1.5 build in a folder of its own, which an update may replace.
  folder = await mkdtemp(path.join(tmpdir(), 'nestglow-installed-'));
  program = path.join(folder, 'nestglow');
  await copyFile(programs['0.1.5'], program);
  return { binary: program };
});

after(async () => {
  await channel?.stop();
  if (folder) await rm(folder, { recursive: true, force: true });
});

const digest = async (file) =>
  createHash('sha256')
    .update(await readFile(file))
    .digest('hex');

/** The update section as shown: status line and install button text (null when there is none). */
function section(session) {
  return session.execute(
    `const status = document.querySelector('.update-controls .update-status');
     const install = document.querySelector('.update-controls .update-install-button');
     return { status: status && status.textContent, install: install && install.textContent };`,
  );
}

/** Opens the profile panel (when closed), presses "Check For Updates" and waits until the check is over. */
async function checkForUpdates(session) {
  if (!(await isPresent(session, '.update-controls'))) await click(session, '.profile-button');
  await click(session, '.update-check-button');
  await waitFor(
    () => session.execute('const button = document.querySelector(".update-check-button"); return button && !button.disabled;'),
    { message: 'the check to end', timeoutMs: 20000 },
  );
  return section(session);
}

test('a newer release is offered, asked for as JSON by the updater of the running version', async () => {
  await channel.publish(programs['0.2.0'], '0.2.0');
  const session = await harness.current();
  const before = (await channel.requests()).length;
  assert.deepEqual(await checkForUpdates(session), { status: READY, install: 'Install 0.2.0 & Restart' });
  const [asked, ...more] = (await channel.requests()).slice(before);
  assert.deepEqual(more, []);
  assert.equal(asked.path, '/latest-v2.json');
  assert.equal(asked.headers.accept, 'application/json');
  assert.equal(asked.headers['user-agent'], 'nestglow-updater/0.1.5');
});

test('a release of the running version is no update, and the install button goes', async () => {
  await channel.publish(programs['0.1.5'], '0.1.5');
  const session = await harness.current();
  assert.deepEqual(await checkForUpdates(session), { status: UP_TO_DATE, install: null });
});

test('a release signed with another key is not installed: the program keeps running from its unchanged file', async () => {
  await channel.publish(programs['0.2.0'], '0.2.0', { key: 'other' });
  const session = await harness.current();
  const [running] = await harness.programProcesses();
  const unchanged = await digest(program);
  assert.deepEqual(await checkForUpdates(session), { status: READY, install: 'Install 0.2.0 & Restart' });

  await click(session, '.update-install-button');
  await waitFor(async () => (await section(session)).status === NOT_INSTALLED, { message: NOT_INSTALLED, timeoutMs: 20000 });
  assert.deepEqual(await section(session), { status: NOT_INSTALLED, install: 'Install 0.2.0 & Restart' });
  assert.equal(await session.execute('return document.querySelector(".update-install-button").disabled;'), false);
  assert.deepEqual(await harness.programProcesses(), [running]);
  assert.equal(await digest(program), unchanged);
});

test('a good release replaces the program file, which restarts with the same arguments as the new version', async () => {
  await channel.publish(programs['0.2.0'], '0.2.0');
  const session = await harness.current();
  const [old] = await harness.programProcesses();
  const oldArguments = await readFile(`/proc/${old}/cmdline`, 'utf8');
  assert.deepEqual(await checkForUpdates(session), { status: READY, install: 'Install 0.2.0 & Restart' });
  await click(session, '.update-install-button');

  const [restarted] = await waitFor(
    async () => {
      const found = (await harness.programProcesses()).filter((pid) => pid !== old);
      return found.length === 1 && found;
    },
    { message: 'the program to restart', timeoutMs: 30000 },
  );
  await harness.forget(session);
  assert.equal(await digest(program), await digest(programs['0.2.0']));
  assert.equal(await readlink(`/proc/${restarted}/exe`), program);
  assert.equal(await readFile(`/proc/${restarted}/cmdline`, 'utf8'), oldArguments);
  await waitFor(async () => !(await harness.programProcesses()).includes(old), { message: 'the old program to end' });

  // The restarted program checks as 0.2.0: the release is no update for it, and its updater names 0.2.0.
  const environment = (await readFile(`/proc/${restarted}/environ`, 'utf8')).split('\0');
  const inspector = environment.find((entry) => entry.startsWith('WEBKIT_INSPECTOR_SERVER='));
  assert.ok(inspector, 'the restarted program listens for automation');
  const again = await harness.attach(inspector.slice('WEBKIT_INSPECTOR_SERVER='.length));
  const before = (await channel.requests()).length;
  assert.deepEqual(await checkForUpdates(again), { status: UP_TO_DATE, install: null });
  const [asked] = (await channel.requests()).slice(before);
  assert.equal(asked.headers['user-agent'], 'nestglow-updater/0.2.0');
});
