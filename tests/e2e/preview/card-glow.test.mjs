// The glow circle of the catalogue cards: each of the eight cards that has one draws it in its own colour past
// its own corner; the Suno step cards and cards with a ring outline have none.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { openCanvas } from '../lib/workspace.mjs';

const suite = previewSuite();

// Colour and the box's offsets past the card's edges (top, right, bottom, left; null where the side is free).
const GLOWS = {
  focus: ['#8966ff30', -66, -65, null, null],
  creative: ['#be67ca21', null, null, -74, -70],
  tools: ['#5584ec26', null, -75, -84, null],
  social: ['#4b91ff38', -66, -70, null, null],
  suno: ['#ec88612b', null, -72, -82, null],
  nightcafe: ['#dc58ba30', null, null, -82, -70],
  connectors: ['#61c6b12e', -72, -72, null, null],
  explore: ['#689eff33', -72, null, null, -72],
};
const DESKTOPS = ['desktop-1', 'desktop-2', 'desktop-3', 'suno-studio'];

const GLOW_SIZE = 155;

/** Where a glow's box stands from the card's top-left corner, from its offsets past the card's edges. */
function expectedCorner([top, right, bottom, left], [width, height]) {
  return [top ?? height - GLOW_SIZE - bottom, left ?? width - GLOW_SIZE - right];
}

const channels = (hex) => [1, 3, 5, 7].map((at) => parseInt(hex.slice(at, at + 2), 16));

/**
 * The gradient starts at the glow's colour at 80 % opacity (the browser writes the mixed colour with its channels
 * as fractions) and fades to clear at 68 %, painted without a blur or an opacity layer.
 */
function assertGlowLook(look, hex, groupId) {
  const match = /^radial-gradient\(circle, color\(srgb ([\d.]+) ([\d.]+) ([\d.]+) \/ ([\d.]+)\) 0%, rgba\(0, 0, 0, 0\) 68%\)$/.exec(
    look.image,
  );
  assert.ok(match, `${groupId}: ${look.image}`);
  const [red, green, blue, alpha] = channels(hex);
  const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) < 0.004, `${groupId} ${what}: ${actual}, not ${expected}`);
  [red, green, blue].forEach((channel, index) => near(Number(match[index + 1]), channel / 255, `channel ${index}`));
  near(Number(match[4]), (alpha / 255) * 0.8, 'alpha');
  assert.deepEqual([look.filter, look.opacity], ['none', '1'], `${groupId} is painted as it is`);
}

/** The glow layer of every card on a desktop: its gradient, its box's top-left corner and the card's size. */
async function glowsOn(desktopId, groupSettings = {}) {
  const page = await openCanvas(suite.browser, suite.preview.url, { seed: { version: 1, desktopId, groupSettings } });
  try {
    return await page.evaluate(() => {
      const looks = {};
      for (const card of document.querySelectorAll('.group-layout [data-group-id]')) {
        const after = getComputedStyle(card, '::after');
        looks[card.dataset.groupId] =
          after.content === 'none' || after.width !== '155px'
            ? null
            : {
                image: after.backgroundImage,
                filter: after.filter,
                opacity: after.opacity,
                at: [parseFloat(after.top), parseFloat(after.left)],
                card: [card.clientWidth, card.clientHeight],
              };
      }
      return looks;
    });
  } finally {
    await page.context().close();
  }
}

test('each glowing catalogue card draws its own colour past its own corner; the Suno step cards draw none', async () => {
  const seen = new Set();
  for (const desktopId of DESKTOPS) {
    const looks = await glowsOn(desktopId);
    for (const [groupId, look] of Object.entries(looks)) {
      const expected = GLOWS[groupId];
      if (!expected) {
        assert.equal(look, null, `${groupId} has no glow`);
        continue;
      }
      seen.add(groupId);
      const [colour, ...sides] = expected;
      assert.ok(look, `${groupId} has a glow`);
      assertGlowLook(look, colour, groupId);
      assert.deepEqual(look.at, expectedCorner(sides, look.card), `${groupId} spills past its corner`);
    }
  }
  assert.deepEqual([...seen].sort(), Object.keys(GLOWS).sort());
});

test('a ring outline takes the place of the glow circle', async () => {
  const ring = { outline: 'rainbow' };
  const looks = await glowsOn('desktop-1', { focus: ring, social: { outline: 'solid' } });
  assert.equal(looks.focus, null);
  assert.deepEqual(looks.social.at, expectedCorner(GLOWS.social.slice(1), looks.social.card));
});
