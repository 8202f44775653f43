// Card outline motion: the rainbow and light-show rings turn their gradient's start angle, and stand still at
// their start angle when the system asks for reduced motion.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';

const suite = previewSuite();

/**
 * The ring's start angle now and later, in degrees: the first reading that differs within 3 s (a busy machine may
 * start the animation late), else the reading after 3 s.
 */
async function ringAngles(page, id) {
  const angle = () =>
    page.evaluate(
      (groupId) =>
        parseFloat(getComputedStyle(document.querySelector(`[data-group-id="${groupId}"]`), '::after').getPropertyValue('--outline-angle')),
      id,
    );
  const first = await angle();
  let later = first;
  for (let waited = 0; waited < 3000 && later === first; waited += 300) {
    await page.waitForTimeout(300);
    later = await angle();
  }
  return [first, later];
}

const OUTLINES = [
  { outline: 'rainbow', reducedMotion: 'no-preference', turns: true },
  { outline: 'lightshow', reducedMotion: 'no-preference', turns: true },
  { outline: 'rainbow', reducedMotion: 'reduce', turns: false },
  { outline: 'lightshow', reducedMotion: 'reduce', turns: false },
];

for (const { outline, reducedMotion, turns } of OUTLINES) {
  test(`the ${outline} ring ${turns ? 'turns' : 'stands at 0°'} with reduced motion "${reducedMotion}"`, async () => {
    const seed = { ...suite.knownLayout, groupSettings: { focus: { outline } } };
    await suite.withCanvas({ seed, reducedMotion }, async (page) => {
      const [first, later] = await ringAngles(page, 'focus');
      if (turns) {
        assert.notEqual(first, later, `the angle stayed at ${first}°`);
      } else {
        assert.deepEqual([first, later], [0, 0]);
      }
    });
  });
}
