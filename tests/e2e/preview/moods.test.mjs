// The canvas look follows the mood: each built-in mood has its own fill and ambient glows, and a mood the theme
// does not know (a user-made one) draws exactly like Calm Office.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';

const suite = previewSuite();

/** The computed fill of the canvas and of its two ambient glows under the given mood. */
function moodLook(moodId) {
  return suite.withCanvas({ seed: suite.knownLayoutWith({ moodId }) }, (page) =>
    page.evaluate(() => {
      const image = (selector) => getComputedStyle(document.querySelector(selector)).backgroundImage;
      return {
        classes: document.querySelector('.desktop-canvas').className,
        fill: image('.desktop-canvas'),
        glows: [image('.ambient-one'), image('.ambient-two')],
      };
    }),
  );
}

test('every built-in mood draws its own canvas, and an unknown mood draws like calm', async () => {
  const looks = {};
  for (const mood of ['calm', 'focus', 'creative', 'social', 'night', 'party', 'rainy-day']) looks[mood] = await moodLook(mood);

  assert.match(looks['rainy-day'].classes, /\bmood-rainy-day\b/);
  assert.deepEqual({ ...looks['rainy-day'], classes: null }, { ...looks.calm, classes: null });
  const builtIn = ['calm', 'focus', 'creative', 'social', 'night', 'party'];
  assert.equal(new Set(builtIn.map((mood) => looks[mood].fill)).size, builtIn.length, 'each mood has its own fill');
  for (const mood of builtIn) assert.match(looks[mood].fill, /radial-gradient/);
});
