// A secondary click on a tile (one that is in development, and the Obsidian tile, which hands obsidian://open to
// the system) leaves no button held in the real window: a card can be dragged right after it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describeBox } from '../lib/canvas.mjs';
import { hostSuite } from '../lib/host-suite.mjs';
import { centreOf, drawnCard } from '../lib/ui.mjs';
import { xPointer } from '../lib/x-input.mjs';

const harness = hostSuite({ schemes: ['obsidian'] });
const focusCard = (session) => drawnCard(session, 'focus');

const TILES = [
  { name: 'Gmail', css: '.group-layout [data-group-id="connectors"] .desktop-item[title^="Gmail"]' },
  { name: 'Obsidian', css: '.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]' },
];
const DRAG = { dx: 160, dy: 50 };
// The magnet may pull the card this far (18 px at most at the largest layout scale) towards a neighbour.
const MAGNET_REACH = 18;

async function dragFocusCard(session, drag) {
  const grip = await centreOf(session, '.group-layout [data-group-id="focus"] .group-title-drag');
  const before = await focusCard(session);
  await drag(grip);
  const after = await focusCard(session);
  assert.ok(
    Math.abs(after.box.left - before.box.left - DRAG.dx) <= MAGNET_REACH &&
      Math.abs(after.box.top - before.box.top - DRAG.dy) <= MAGNET_REACH,
    `the card went from ${describeBox(before.box)} to ${describeBox(after.box)}`,
  );
}

for (const { name, css } of TILES) {
  test(`after a secondary click on the ${name} tile a card can be dragged`, async () => {
    const session = await harness.current();
    await xPointer(session, harness.display, [{ move: await centreOf(session, css) }, { down: 3 }, { up: 3 }, { pause: 300 }]);
    assert.equal(await session.execute('return location.protocol;'), 'nestglow:');
    await dragFocusCard(session, (grip) =>
      xPointer(session, harness.display, [
        { move: grip },
        { down: 1 },
        ...Array.from({ length: 12 }, (_, index) => [
          { pause: 16 },
          { move: { x: grip.x + (DRAG.dx * (index + 1)) / 12, y: grip.y + (DRAG.dy * (index + 1)) / 12 } },
        ]).flat(),
        { up: 1 },
        { pause: 100 },
      ]),
    );
  });
}

// WebKitWebDriver's own input does not get this far: it reports the release of the secondary button to the page
// as a release of the primary one, so the page goes on seeing the secondary button held.
test(
  'after a secondary click through WebDriver actions a card can be dragged',
  { todo: 'WebKitWebDriver releases button 2 as button 0' },
  async () => {
    const session = await harness.current();
    await session.send('POST', '/actions', {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', duration: 0, origin: 'viewport', ...(await centreOf(session, TILES[0].css)) },
            { type: 'pointerDown', button: 2 },
            { type: 'pointerUp', button: 2 },
          ].map((action) => (action.x === undefined ? action : { ...action, x: Math.round(action.x), y: Math.round(action.y) })),
        },
      ],
    });
    await session.send('DELETE', '/actions');
    await dragFocusCard(session, (grip) => session.dragBy(grip, DRAG));
  },
);
