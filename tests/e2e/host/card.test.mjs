// The card gestures and the options menu in the real window: resizing shows its readout while the pointer is
// held and settles on half units, and a colour picked in the menu restyles the card.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { click } from '../lib/ui.mjs';

const harness = hostSuite();

const pointer = (actions) => ({ actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }] });
const move = (x, y, duration = 16) => ({ type: 'pointerMove', duration, origin: 'viewport', x: Math.round(x), y: Math.round(y) });

test('resizing a card from its east edge shows the size readout and settles on half units', async () => {
  const session = await harness.current();
  const card = '.group-layout [data-group-id="connectors"]';
  const start = await session.execute(`return document.querySelector('${card}').getBoundingClientRect().width;`);
  const edge = await session.elementRect(await session.findElement(`${card} .resize-east`));
  const x = edge.x + edge.width / 2;
  const y = edge.y + edge.height / 2;
  const scale = start / (76 * 4);

  await session.send(
    'POST',
    '/actions',
    pointer([move(x, y, 0), { type: 'pointerDown', button: 0 }, ...[1, 2, 3, 4].map((step) => move(x + 25 * scale * step, y))]),
  );
  const readout = await session.execute(`return document.querySelector('${card} .card-size-readout')?.textContent ?? null;`);
  await session.send('POST', '/actions', pointer([{ type: 'pointerUp', button: 0 }]));
  await session.send('DELETE', '/actions');

  assert.equal(readout, '5.5 × 3');
  const width = await session.execute(`return document.querySelector('${card}').getBoundingClientRect().width;`);
  assert.ok(Math.abs(width - 76 * 5.5 * scale) < 1, `the card is ${width} px wide`);
  assert.equal(await session.execute(`return document.querySelector('${card} .card-size-readout');`), null);
});

test('a card colour picked in the options menu restyles the card', async () => {
  const session = await harness.current();
  const card = '.group-layout [data-group-id="focus"]';
  await click(session, `${card} .group-more`);
  await click(session, `${card} .card-options-menu [aria-label="gold Card Color"]`);
  const colour = await session.execute(
    `return getComputedStyle(document.querySelector('${card}')).getPropertyValue('--card-color').trim().toLowerCase();`,
  );
  assert.equal(colour, '#e4bc6a');
});
