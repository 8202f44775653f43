// A window nobody looks at: while another window has the keyboard focus the companion figure's idle motion holds
// where it is, and it goes on from there once the window has the focus again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { xFocus, xPointer } from '../lib/x-input.mjs';

const harness = hostSuite();

/** The idle motion of the top bar's figure: its play state and how far into its cycle it is, in ms. */
const idleMotion = (session) =>
  session.execute(`
    const [motion] = document.querySelector('.topbar .companion .moxi').getAnimations();
    return { state: motion.playState, at: motion.currentTime, atRest: document.documentElement.classList.contains('is-window-at-rest') };
  `);

test('the idle motion holds while another window has the focus and goes on from where it was', async () => {
  const session = await harness.current();
  const shown = await waitFor(async () => (await idleMotion(session)).state === 'running' && idleMotion(session), {
    message: 'the idle motion running',
  });
  assert.equal(shown.atRest, false);

  await xFocus(harness.display, 'none');
  const held = await waitFor(
    async () => {
      const motion = await idleMotion(session);
      return motion.state === 'paused' && motion;
    },
    { message: 'the idle motion held' },
  );
  assert.equal(held.atRest, true);
  const heldSince = Date.now();
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal((await idleMotion(session)).at, held.at, 'the motion moved while held');

  await xPointer(session, harness.display, [{ move: { x: 700, y: 450 } }]);
  await xFocus(harness.display, 'pointer');
  const resumed = await waitFor(
    async () => {
      const motion = await idleMotion(session);
      return motion.state === 'running' && motion;
    },
    { message: 'the idle motion going on' },
  );
  assert.equal(resumed.atRest, false);
  assert.ok(resumed.at >= held.at, `the motion went back from ${held.at} to ${resumed.at} ms`);
  assert.ok(resumed.at - held.at < Date.now() - heldSince - 1000, `the motion ran on while held: ${held.at} → ${resumed.at} ms`);
});
