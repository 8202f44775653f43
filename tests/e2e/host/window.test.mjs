// The real program's main window: its title, its size, the private origin serving the interface for any path,
// and the permission set that lets the interface size the window but not retitle, move, minimize or close it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke, waitForInterface } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';

const harness = hostSuite();

const innerSize = (session) => session.execute('return { width: window.innerWidth, height: window.innerHeight };');

test('the entry page is titled "Nestglow"', async () => {
  const session = await harness.current();
  assert.equal(await session.title(), 'Nestglow');
});

test('the window_title request answers "Nestglow"', async () => {
  const session = await harness.current();
  assert.deepEqual(await invoke(session, 'window_title', { label: 'main' }), { ok: true, value: 'Nestglow' });
});

test('the page opens 1440 × 900 pixels large', async () => {
  const session = await harness.current();
  assert.deepEqual(await innerSize(session), { width: 1440, height: 900 });
});

test('the window reports an inner size of 1440 × 900, neither maximized nor fullscreen', async () => {
  const session = await harness.current();
  const reply = await invoke(session, 'window_inner_size', { label: 'main' });
  assert.equal(reply.ok, true, reply.message);
  assert.deepEqual({ width: reply.value.width, height: reply.value.height }, { width: 1440, height: 900 });
  assert.deepEqual(await invoke(session, 'window_is_maximized', { label: 'main' }), { ok: true, value: false });
  assert.deepEqual(await invoke(session, 'window_is_fullscreen', { label: 'main' }), { ok: true, value: false });
});

test('the page runs inside the host: the bridge is there and the origin is a secure context', async () => {
  const session = await harness.current();
  const page = await session.execute(
    'return { bridge: typeof window.__NESTGLOW__?.invoke, secure: window.isSecureContext, protocol: location.protocol };',
  );
  assert.equal(page.bridge, 'function');
  assert.equal(page.secure, true);
  assert.ok(!['http:', 'https:', 'file:'].includes(page.protocol), `served from the private origin, not ${page.protocol}`);
});

test('an unknown path of the private origin shows the interface', async () => {
  const session = await harness.current();
  const origin = await session.execute('return location.origin;');
  assert.notEqual(origin, 'null', 'the private origin is a proper origin');
  await session.navigate(`${origin}/settings`);
  await waitForInterface(session);
  assert.equal(new URL(await session.currentUrl()).pathname, '/settings');
  assert.equal(await session.title(), 'Nestglow');
});

const REFUSED = [
  ['window_set_title', { label: 'main', title: 'Something Else' }],
  ['window_set_position', { label: 'main', x: 10, y: 10 }],
  ['window_minimize', { label: 'main' }],
  ['window_close', { label: 'main' }],
  ['no_such_request', {}],
];

for (const [name, args] of REFUSED) {
  test(`the request ${name} is refused`, async () => {
    const session = await harness.current();
    const reply = await invoke(session, name, args);
    assert.equal(reply.ok, false, `${name} was carried out`);
    assert.equal(typeof reply.message, 'string');
    assert.deepEqual(await invoke(session, 'window_title', { label: 'main' }), { ok: true, value: 'Nestglow' });
    assert.deepEqual(await innerSize(session), { width: 1440, height: 900 });
  });
}

test('a request to set the window size is carried out', async () => {
  const session = await harness.current();
  const reply = await invoke(session, 'window_set_size', { label: 'main', width: 1200, height: 760 });
  assert.equal(reply.ok, true, reply.message);
  await waitFor(
    async () => {
      const size = await innerSize(session);
      return size.width === 1200 && size.height === 760;
    },
    { message: 'the page to be 1200 × 760', timeoutMs: 5000 },
  );
  const size = await invoke(session, 'window_inner_size', { label: 'main' });
  assert.deepEqual({ width: size.value.width, height: size.value.height }, { width: 1200, height: 760 });
});
