// The Suno Studio in the real window: Copy Workflow Packet puts the packet on the X clipboard through the host's
// clipboard request, read back on the same display with xclip; the request refuses what is not text, and text
// with a NUL character, which the clipboard would hold only up to the NUL, is refused rather than copied cut short.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { click, clickButton, waitForText } from '../lib/ui.mjs';

const run = promisify(execFile);
const harness = hostSuite({ runtime: { models: [] } });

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
    [{ text: 'before\u0000after' }, 'Text With A Null Character Cannot Be Copied.'],
  ];
  for (const [args, message] of refused) {
    assert.deepEqual(await invoke(session, 'clipboard_write_text', args), { ok: false, message });
  }
  assert.equal(await clipboardText(), 'first line\nsecond · line', 'a refused request leaves the clipboard alone');
});

test('a packet holding a NUL character is not copied cut short, and the studio says the copy failed', async () => {
  const session = await harness.current();
  assert.deepEqual(await invoke(session, 'clipboard_write_text', { text: 'held before' }), { ok: true, value: null });
  await clickButton(session, '.suno-workbench-tabs', 'Brief');
  // Typed text cannot carry a NUL; pasted text can. The field takes it the way it takes any edit.
  await session.execute(
    `const field = document.querySelector('.suno-workbench .suno-field textarea');
     Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set.call(field, 'fog' + String.fromCharCode(0) + 'over the pier');
     field.dispatchEvent(new Event('input', { bubbles: true }));`,
  );
  await clickButton(session, '.suno-workbench-tabs', 'Copy');
  const packet = await session.execute(`return document.querySelector('.suno-handoff-preview').value;`);
  assert.ok(packet.includes('fog\u0000over the pier'), 'the packet holds the NUL');
  await clickButton(session, '.suno-step-actions', 'Copy Workflow Packet');
  await waitForText(
    session,
    '.suno-workbench-status [role="status"]',
    'Clipboard Access Was Blocked. Select The Text In Each Card And Copy It Manually.',
  );
  assert.equal(await clipboardText(), 'held before', 'the clipboard keeps what it held');
});
