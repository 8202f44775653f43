// SIGTERM, SIGINT and SIGHUP close the program the way closing its window does: a card moved just before the
// signal is where it was left after the next start, every time.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { boxesAgree, describeBox, measureCanvas } from '../lib/canvas.mjs';
import { startHostHarness } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';

let harness;

before(async () => {
  harness = await startHostHarness();
});

after(async () => {
  await harness?.stop();
});

const measure = (session) => session.execute(`return (${measureCanvas})();`);
const focusCard = async (session) => (await measure(session)).cards.find((card) => card.id === 'focus');
const ROUNDS = ['SIGTERM', 'SIGINT', 'SIGHUP', 'SIGTERM', 'SIGINT', 'SIGHUP', 'SIGTERM', 'SIGTERM', 'SIGINT', 'SIGHUP'];

test('a card moved just before the program is asked to end is where it was left after a restart', async () => {
  for (const [round, signal] of ROUNDS.entries()) {
    const session = await harness.open();
    const [pid] = await harness.programProcesses();
    assert.ok(pid, 'the running program was found');
    const grip = await session.elementRect(await session.findElement('.group-layout [data-group-id="focus"] .group-title-drag'));
    const start = await focusCard(session);
    const dx = round % 2 === 0 ? 90 : -60;
    await session.dragBy({ x: grip.x + grip.width / 2, y: grip.y + grip.height / 2 }, { dx, dy: 0 }, { steps: 6, stepMs: 8 });
    const moved = await focusCard(session);
    // Inside the autosave's quiet period: only the flush on the way out can keep the move.
    process.kill(pid, signal);
    await waitFor(async () => !(await harness.programProcesses()).includes(pid), {
      message: `the program to end after ${signal}`,
      timeoutMs: 15000,
    });
    await harness.forget(session);

    const next = await harness.open();
    const back = await focusCard(next);
    assert.ok(!boxesAgree(moved.box, start.box), `round ${round + 1}: the card moved from ${describeBox(start.box)}`);
    assert.ok(
      boxesAgree(back.box, moved.box),
      `round ${round + 1} (${signal}): after the restart at ${describeBox(back.box)}, left at ${describeBox(moved.box)}`,
    );
    await harness.close(next);
  }
});
