// The focus timer in the real program: a session started from the start menu keeps running across a restart of
// the program with the same folders, towards the same end and with less time left.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, isPresent } from '../lib/ui.mjs';

const harness = hostSuite();

/** Opens the start menu and answers its entries' labels. */
async function startMenuLabels(session) {
  await click(session, '.moxi-start-trigger');
  await waitFor(() => isPresent(session, '.moxi-start-panel'), { message: 'the start menu' });
  return session.execute('return [...document.querySelectorAll(".moxi-start-panel .start-menu-entry")].map((entry) => entry.textContent);');
}

const savedFocus = (session) =>
  session.execute(
    `const record = JSON.parse(localStorage.getItem('nestglow-workspace-v1') ?? 'null');
     return record && { session: record.focusSession, moodId: record.moodId };`,
  );

test('a focus session started from the start menu is still running after the program is restarted', async () => {
  const first = await harness.open();
  const labels = await startMenuLabels(first);
  const entry = labels.indexOf('Start Focus Session');
  assert.ok(entry >= 0, `the start menu lists ${labels.join(', ')}`);
  await click(first, `.moxi-start-panel .start-menu-entry:nth-of-type(${entry + 1})`);
  const started = await waitFor(
    async () => {
      const saved = await savedFocus(first);
      return saved?.session?.active === true && saved;
    },
    { message: 'the running session to be saved', timeoutMs: 5000 },
  );
  assert.deepEqual(
    { moodId: started.moodId, remainingSeconds: started.session.remainingSeconds },
    { moodId: 'focus', remainingSeconds: 1500 },
  );
  await harness.close(first);

  const second = await harness.open();
  assert.ok((await startMenuLabels(second)).includes('Focus Session Running'));
  const resumed = await waitFor(
    async () => {
      const saved = await savedFocus(second);
      return saved?.session?.remainingSeconds < 1500 && saved;
    },
    { message: 'the start-up save with the time left', timeoutMs: 5000 },
  );
  assert.equal(resumed.session.active, true);
  assert.equal(resumed.session.endsAt, started.session.endsAt);
  await harness.close(second);
});
