// The device store of the real program lives on from one start to the next: a stored value, and a card that
// was moved just before the program was closed; a workspace record of a newer version is left as it was.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { test } from 'node:test';
import { boxesAgree, describeBox } from '../lib/canvas.mjs';
import { hostSuite } from '../lib/host-suite.mjs';
import { centreOf, drawnCard, textOf } from '../lib/ui.mjs';

const harness = hostSuite();

test('a value put in the device store is still there after the program is restarted', async () => {
  const value = randomUUID();
  const first = await harness.open();
  await first.execute('localStorage.setItem("nestglow-e2e-probe", arguments[0]);', [value]);
  await harness.close(first);

  const second = await harness.open();
  assert.equal(await second.execute('return localStorage.getItem("nestglow-e2e-probe");'), value);
  await harness.close(second);
});

test('a card moved just before the program is closed is where it was left after a restart', async () => {
  const first = await harness.open();
  const start = await drawnCard(first, 'focus');
  await first.dragBy(await centreOf(first, '.group-layout [data-group-id="focus"] .group-title-drag'), { dx: 160, dy: 50 });

  const focus = await drawnCard(first, 'focus');
  assert.ok(Math.abs(focus.box.left - start.box.left - 160) <= 2, `moved from ${describeBox(start.box)} to ${describeBox(focus.box)}`);
  // Closed at once: inside the autosave's quiet period, so only the flush on close can keep the move.
  await harness.close(first);

  const second = await harness.open();
  const back = await drawnCard(second, 'focus');
  assert.ok(boxesAgree(back.box, focus.box), `after the restart at ${describeBox(back.box)}, left at ${describeBox(focus.box)}`);
  await harness.close(second);
});

test('a workspace record of a newer version is left as it was by a start of this build, which says so', async () => {
  const first = await harness.open();
  await first.execute('return new Promise((resolve) => setTimeout(resolve, 500));');
  const newer = JSON.stringify({ version: 2, moodId: 'night', futureField: { kept: true } });
  await first.execute('localStorage.setItem("nestglow-workspace-v1", arguments[0]);', [newer]);
  await harness.close(first);

  const second = await harness.open();
  await second.execute('return new Promise((resolve) => setTimeout(resolve, 1000));');
  assert.equal(await textOf(second, '.workspace-notice'), 'This Workspace Was Saved By A Newer Nestglow. Changes Are Not Saved Here.');
  assert.equal(await second.execute('return localStorage.getItem("nestglow-workspace-v1");'), newer);
  await harness.close(second);

  const third = await harness.open();
  assert.equal(await third.execute('return localStorage.getItem("nestglow-workspace-v1");'), newer, 'closing wrote nothing either');
  await third.execute('localStorage.removeItem("nestglow-workspace-v1");');
  await harness.close(third);
});
