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

/** The glow layer of every card on a desktop: its colour at the centre and where its box stands. */
async function glowsOn(desktopId, groupSettings = {}) {
  const page = await openCanvas(suite.browser, suite.preview.url, { seed: { version: 1, desktopId, groupSettings } });
  try {
    return await page.evaluate(() => {
      const probe = document.body.appendChild(document.createElement('i'));
      const colourOf = (text) => {
        probe.style.color = text;
        return getComputedStyle(probe).color;
      };
      const looks = {};
      for (const card of document.querySelectorAll('.group-layout [data-group-id]')) {
        const after = getComputedStyle(card, '::after');
        const side = (name) => (after[name] === 'auto' ? null : parseFloat(after[name]));
        looks[card.dataset.groupId] =
          after.content === 'none' || after.width !== '155px'
            ? null
            : {
                image: after.backgroundImage,
                sides: [side('top'), side('right'), side('bottom'), side('left')],
              };
      }
      looks.colourOf = Object.fromEntries(
        ['#8966ff30', '#be67ca21', '#5584ec26', '#4b91ff38', '#ec88612b', '#dc58ba30', '#61c6b12e', '#689eff33'].map(
          (hex) => [hex, colourOf(hex)],
        ),
      );
      probe.remove();
      return looks;
    });
  } finally {
    await page.context().close();
  }
}

test('each glowing catalogue card draws its own colour past its own corner; the Suno step cards draw none', async () => {
  const seen = new Set();
  for (const desktopId of DESKTOPS) {
    const { colourOf, ...looks } = await glowsOn(desktopId);
    for (const [groupId, look] of Object.entries(looks)) {
      const expected = GLOWS[groupId];
      if (!expected) {
        assert.equal(look, null, `${groupId} has no glow`);
        continue;
      }
      seen.add(groupId);
      const [colour, ...sides] = expected;
      assert.ok(look, `${groupId} has a glow`);
      assert.ok(look.image.startsWith(`radial-gradient(circle, ${colourOf[colour]} 0%`), `${groupId}: ${look.image}`);
      assert.deepEqual(look.sides, sides, `${groupId} spills past its corner`);
    }
  }
  assert.deepEqual([...seen].sort(), Object.keys(GLOWS).sort());
});

test('a ring outline takes the place of the glow circle', async () => {
  const ring = { outline: 'rainbow' };
  const { colourOf, ...looks } = await glowsOn('desktop-1', { focus: ring, social: { outline: 'solid' } });
  assert.ok(colourOf);
  assert.equal(looks.focus, null);
  assert.deepEqual(looks.social.sides, GLOWS.social.slice(1));
});
