// The Suno Studio in the real window: Copy Workflow Packet puts the packet on the X clipboard through the host's
// clipboard request, read back on the same display with xclip; the request refuses what is not text.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { invoke, startHostHarness } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';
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

async function click(session, css) {
  await session.send('POST', `/element/${await session.findElement(css)}/click`, {});
}

/** Clicks the button inside `scope` whose text is `text`. */
async function clickButton(session, scope, text) {
  await session.execute(
    `document.querySelector('[data-e2e-click]')?.removeAttribute('data-e2e-click');
     [...document.querySelectorAll(arguments[0] + ' button')].find((button) => button.textContent === arguments[1]).setAttribute('data-e2e-click', '');`,
    [scope, text],
  );
  await click(session, '[data-e2e-click]');
}

const studioStatus = (session) => session.execute(`return document.querySelector('.suno-workbench-status [role="status"]')?.textContent ?? null;`);

async function waitForStatus(session, text) {
  let last = null;
  await waitFor(
    async () => {
      last = await studioStatus(session);
      return last === text;
    },
    { message: `the studio status "${text}"`, timeoutMs: 10000 },
  ).catch(() => assert.fail(`the studio status stayed ${JSON.stringify(last)}, not ${JSON.stringify(text)}`));
}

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
  await waitForStatus(session, 'Workflow Copied. Paste It Into Suno’s Custom Create Fields.');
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
