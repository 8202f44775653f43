// The device store of the real program lives on from one start to the next: a stored value, and a card that
// was moved just before the program was closed; a workspace record of a newer version is left as it was.
import assert from 'node:assert/strict';
import { randomUUID } from 'node:crypto';
import { after, before, test } from 'node:test';
import { boxesAgree, describeBox, measureCanvas } from '../lib/canvas.mjs';
import { startHostHarness } from '../lib/host.mjs';

let harness;

before(async () => {
  harness = await startHostHarness();
});

after(async () => {
  await harness?.stop();
});

const measure = (session) => session.execute(`return (${measureCanvas})();`);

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
  const grip = await first.findElement('.group-layout [data-group-id="focus"] .group-title-drag');
  const rect = await first.elementRect(grip);
  const before = await measure(first);
  await first.dragBy({ x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 }, { dx: 160, dy: 50 });

  const moved = await measure(first);
  const focus = moved.cards.find((card) => card.id === 'focus');
  const start = before.cards.find((card) => card.id === 'focus');
  assert.ok(Math.abs(focus.box.left - start.box.left - 160) <= 2, `moved from ${describeBox(start.box)} to ${describeBox(focus.box)}`);
  // Closed at once: inside the autosave's quiet period, so only the flush on close can keep the move.
  await harness.close(first);

  const second = await harness.open();
  const back = (await measure(second)).cards.find((card) => card.id === 'focus');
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
  assert.equal(
    await second.execute('return document.querySelector(".workspace-notice")?.textContent ?? null;'),
    'This Workspace Was Saved By A Newer Nestglow. Changes Are Not Saved Here.',
  );
  assert.equal(await second.execute('return localStorage.getItem("nestglow-workspace-v1");'), newer);
  await harness.close(second);

  const third = await harness.open();
  assert.equal(await third.execute('return localStorage.getItem("nestglow-workspace-v1");'), newer, 'closing wrote nothing either');
  await third.execute('localStorage.removeItem("nestglow-workspace-v1");');
  await harness.close(third);
});
