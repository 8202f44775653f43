// SIGTERM, SIGINT and SIGHUP close the program the way closing its window does: a card moved just before the
// signal is where it was left after the next start, every time.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { boxesAgree, describeBox } from '../lib/canvas.mjs';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { centreOf, drawnCard } from '../lib/ui.mjs';

const harness = hostSuite();

const focusCard = (session) => drawnCard(session, 'focus');
const ROUNDS = ['SIGTERM', 'SIGINT', 'SIGHUP', 'SIGTERM', 'SIGINT', 'SIGHUP', 'SIGTERM', 'SIGTERM', 'SIGINT', 'SIGHUP'];

test('a card moved just before the program is asked to end is where it was left after a restart', async () => {
  for (const [round, signal] of ROUNDS.entries()) {
    const session = await harness.open();
    const [pid] = await harness.programProcesses();
    assert.ok(pid, 'the running program was found');
    const grip = await centreOf(session, '.group-layout [data-group-id="focus"] .group-title-drag');
    const start = await focusCard(session);
    const dx = round % 2 === 0 ? 90 : -60;
    await session.dragBy(grip, { dx, dy: 0 }, { steps: 6, stepMs: 8 });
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
