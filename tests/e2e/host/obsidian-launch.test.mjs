// The Obsidian tile hands "obsidian://open" to the system's handler for the scheme on a double click or a
// secondary click, while the interface stays loaded; a single click launches nothing. The handler is a small
// recorder registered for the scheme in the harness's own data and configuration folders.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { centreOf } from '../lib/ui.mjs';

const harness = hostSuite({ schemes: ['obsidian'] });
const receivedUris = () => harness.recorder.received();

async function tileCentre(session) {
  const { x, y } = await centreOf(session, '.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]');
  return { x: Math.round(x), y: Math.round(y) };
}

function clicks(at, buttons) {
  const presses = buttons.flatMap((button) => [
    { type: 'pointerDown', button },
    { type: 'pointerUp', button },
  ]);
  return {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [{ type: 'pointerMove', duration: 0, origin: 'viewport', ...at }, ...presses],
      },
    ],
  };
}

const GESTURES = [
  { name: 'a double click', buttons: [0, 0] },
  { name: 'a secondary click', buttons: [2] },
];

for (const { name, buttons } of GESTURES) {
  test(`${name} on the Obsidian tile hands obsidian://open to the system and the interface stays`, async () => {
    const session = await harness.current();
    const before = (await receivedUris()).length;
    await session.send('POST', '/actions', clicks(await tileCentre(session), buttons));
    await session.send('DELETE', '/actions');
    await waitFor(async () => (await receivedUris()).length > before, { message: 'the recorder to receive a URI', timeoutMs: 10000 });
    assert.deepEqual((await receivedUris()).slice(before), ['obsidian://open']);
    assert.equal(await session.execute('return location.protocol;'), 'nestglow:');
    assert.equal(await session.execute('return document.querySelectorAll(".group-layout [data-group-id]").length;'), 5);
  });
}

test('a single click on the Obsidian tile launches nothing', async () => {
  const session = await harness.current();
  const before = (await receivedUris()).length;
  await session.send('POST', '/actions', clicks(await tileCentre(session), [0]));
  await session.send('DELETE', '/actions');
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal((await receivedUris()).length, before);
});
