// The Obsidian connector in the real window: Find My Vaults lists the vaults of the sample registry (APPDATA
// points at it) and selects the first, choosing another in the list selects its id, and Open Vault hands
// obsidian://open with that id to the system's handler for the scheme (a recorder registered by the test)
// while the interface stays. choose_folder_name is the main window's; a second request while its dialog is
// open is refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, isPresent, textOf, waitForText } from '../lib/ui.mjs';

const harness = hostSuite({ schemes: ['obsidian'] });
const waitForStatus = (session, text) => waitForText(session, '.obsidian-status', text);

test('Find My Vaults lists the registry’s vaults, and Open Vault hands the chosen vault’s id to Obsidian', async () => {
  const session = await harness.current();
  await click(session, '.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]');
  await waitFor(() => isPresent(session, '.obsidian-panel'), { message: 'the connector' });

  await click(session, '.obsidian-vault-discovery button');
  await waitForStatus(session, 'Found 3 Vaults Through Obsidian’s Local Vault Registry. Nestglow Read Names And IDs Only.');
  assert.deepEqual(
    await session.execute(
      'const list = document.querySelector(".obsidian-found-vaults"); return [list.value, [...list.options].map((option) => [option.value, option.text])];',
    ),
    [
      '1a2b3c4d5e6f7081',
      [
        ['1a2b3c4d5e6f7081', 'archive'],
        ['8f3c2a1b9d4e5f60', 'Notes'],
        ['c0ffee1234567890', 'Zettel'],
      ],
    ],
  );

  await click(session, '.obsidian-found-vaults option[value="8f3c2a1b9d4e5f60"]');
  await waitForStatus(session, 'Selected “Notes”. Nestglow Knows Its Obsidian Vault ID But Has Not Read Any Notes.');
  assert.equal(await session.execute('return document.querySelector(".obsidian-field input[list]").value;'), 'Notes');

  const before = (await harness.recorder.received()).length;
  await click(session, '.obsidian-action-grid button:first-child');
  await waitFor(async () => (await harness.recorder.received()).length > before, {
    message: 'the recorder to receive a URI',
    timeoutMs: 10000,
  });
  assert.deepEqual((await harness.recorder.received()).slice(before), ['obsidian://open?vault=8f3c2a1b9d4e5f60']);
  assert.equal(await textOf(session, '.obsidian-status'), 'Sent The Open Vault Request To Obsidian.');
  assert.equal(await session.execute('return location.protocol;'), 'nestglow:');
  assert.equal(await session.execute('return localStorage.getItem("nestglow-obsidian-vaults-v1");'), '["Notes","archive"]');
});

test('a second folder request while the folder dialog is open is refused', async () => {
  const session = await harness.current();
  await session.execute(
    `window.__firstFolderAnswer = null;
     window.__NESTGLOW__.invoke("choose_folder_name", {}).then(
       (value) => { window.__firstFolderAnswer = { ok: true, value }; },
       (error) => { window.__firstFolderAnswer = { ok: false, message: error.message }; });`,
  );
  assert.deepEqual(await invoke(session, 'choose_folder_name'), { ok: false, message: 'A Folder Dialog Is Already Open.' });
  assert.equal(await session.execute('return window.__firstFolderAnswer;'), null, 'the first request waits for the user');
});
