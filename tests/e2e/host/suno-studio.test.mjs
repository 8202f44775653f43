// The Suno Studio in the real window: Copy Workflow Packet puts the packet on the X clipboard through the host's
// clipboard request, read back on the same display with xclip; the request refuses what is not text.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { invoke, startHostHarness } from '../lib/host.mjs';
import { click, clickButton, waitForText } from '../lib/ui.mjs';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';

const run = promisify(execFile);
let runtime;
let harness;

before(async () => {
  runtime = await startRuntimeStub({ models: [] });
  harness = await startHostHarness({ runtimePort: runtime.port });
});

after(async () => {
  await harness?.stop();
  await runtime?.stop();
});

async function clipboardText() {
  const { stdout } = await run('xclip', ['-selection', 'clipboard', '-o'], { env: { ...process.env, DISPLAY: harness.display } });
  return stdout;
}

test('Copy Workflow Packet puts the packet on the clipboard', async () => {
  const session = await harness.current();
  await click(session, '.dock-apps');
  await clickButton(session, '.app-drawer', 'Project Brief');
  const title = await session.findElement('.suno-workbench .suno-field input');
  await session.send('POST', `/element/${title}/clear`, {});
  await session.sendKeys(title, ' Harbour “Lights” ');
  await session.sendKeys(await session.findElement('.suno-workbench .suno-field textarea'), 'fog over the pier');
  await clickButton(session, '.suno-workbench-tabs', 'Copy');
  const packet = await session.execute(`return document.querySelector('.suno-handoff-preview').value;`);
  assert.match(packet, /^Title: Harbour “Lights”\nInstrumental: No\n\nSong Description:\nfog over the pier\n/);

  await clickButton(session, '.suno-step-actions', 'Copy Workflow Packet');
  await waitForText(session, '.suno-workbench-status [role="status"]', 'Workflow Copied. Paste It Into Suno’s Custom Create Fields.');
  assert.equal(await clipboardText(), packet);
});

test('the clipboard request takes only text within its limit', async () => {
  const session = await harness.current();
  assert.deepEqual(await invoke(session, 'clipboard_write_text', { text: 'first line\nsecond · line' }), { ok: true, value: null });
  assert.equal(await clipboardText(), 'first line\nsecond · line');
  const refused = [
    [{}, 'Argument Must Be Text: text.'],
    [{ text: 42 }, 'Argument Must Be Text: text.'],
    [{ text: 'x'.repeat(1024 * 1024 + 1) }, 'Text Is Too Long To Copy.'],
  ];
  for (const [args, message] of refused) {
    assert.deepEqual(await invoke(session, 'clipboard_write_text', args), { ok: false, message });
  }
  assert.equal(await clipboardText(), 'first line\nsecond · line', 'a refused request leaves the clipboard alone');
});
