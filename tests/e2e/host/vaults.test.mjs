// discover_obsidian_vaults in the real program, reading the registry found through APPDATA.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { invoke, startHostHarness } from '../lib/host.mjs';
import { fixturesDir, sampleAppData } from '../lib/paths.mjs';

async function discoverWith(appData) {
  const harness = await startHostHarness({ appData });
  try {
    const session = await harness.open();
    return await invoke(session, 'discover_obsidian_vaults');
  } finally {
    await harness.stop();
  }
}

test('the sample registry answers its three vaults by name, case-insensitively sorted', async () => {
  assert.deepEqual(await discoverWith(sampleAppData), {
    ok: true,
    value: [
      { id: '1a2b3c4d5e6f7081', name: 'archive' },
      { id: '8f3c2a1b9d4e5f60', name: 'Notes' },
      { id: 'c0ffee1234567890', name: 'Zettel' },
    ],
  });
});

test('without a registry file the answer is an empty list', async () => {
  const empty = await mkdtemp(path.join(tmpdir(), 'nestglow-appdata-'));
  try {
    assert.deepEqual(await discoverWith(empty), { ok: true, value: [] });
  } finally {
    await rm(empty, { recursive: true, force: true });
  }
});

test('a registry with text after its JSON value is refused with the registry message', async () => {
  assert.deepEqual(await discoverWith(path.join(fixturesDir, 'registries', 'trailing-junk')), {
    ok: false,
    message: 'Obsidian’s Vault Registry Was Not Valid JSON.',
  });
});
