// The host bridge in the real window: events from the host reach the page's listeners, the bridge's token stays
// out of reach of page scripts that replace globals, and only the page's own request hands an address to the
// system (frames, new windows and navigations of the page do not).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';

const harness = hostSuite({ schemes: ['http', 'https', 'mailto'] });

test('an event the host sends reaches the listeners of its channel until they stop listening', async () => {
  const session = await harness.current();
  await session.execute(`
    window.heard = [];
    window.stopListening = window.__NESTGLOW__.listen('e2e-progress', (payload) => window.heard.push(payload));
    window.__NESTGLOW__.listen('e2e-other', (payload) => window.heard.push({ other: payload }));`);
  const payload = { done: 3, of: 7, text: 'Quotes " \\ and ’ · × </script>' };
  assert.deepEqual(await invoke(session, 'automation_emit_event', { channel: 'e2e-progress', payload }), { ok: true, value: null });
  assert.deepEqual(await waitFor(() => session.execute('return window.heard.length > 0 && window.heard;'), { message: 'the event' }), [
    payload,
  ]);

  await session.execute('window.stopListening();');
  await invoke(session, 'automation_emit_event', { channel: 'e2e-progress', payload: 'late' });
  await invoke(session, 'automation_emit_event', { channel: 'e2e-other', payload: 'marker' });
  await waitFor(() => session.execute('return window.heard.length > 1;'), { message: 'the marker event' });
  assert.deepEqual(await session.execute('return window.heard;'), [payload, { other: 'marker' }]);
});

test('a page script that replaces globals before a request never sees the token', async () => {
  const session = await harness.current();
  const outcome = await session.executeAsync(`
    const done = arguments[0];
    const seen = [];
    const stringify = JSON.stringify;
    const apply = Reflect.apply;
    const functionText = Function.prototype.toString;
    const record = (value) => {
      try {
        seen.push(typeof value === 'string' ? value : typeof value === 'function' ? apply(functionText, value, []) : String(stringify(value)));
      } catch (error) {
        seen.push('?');
      }
    };
    const wrap = (owner, key) => {
      const original = owner[key];
      owner[key] = function (...args) {
        record(this);
        args.forEach(record);
        return apply(original, this, args);
      };
    };
    wrap(JSON, 'stringify');
    wrap(JSON, 'parse');
    wrap(Function.prototype, 'bind');
    wrap(Function.prototype, 'call');
    wrap(Function.prototype, 'apply');
    wrap(Promise.prototype, 'then');
    wrap(window.webkit.messageHandlers.nestglow, 'postMessage');
    window.__NESTGLOW__.invoke('window_title', { label: 'main' }).then(
      (value) => done({ value, seen: seen.length, leaked: seen.filter((text) => /[0-9a-f]{64}/.test(text)) }),
      (error) => done({ error: error.message, seen: seen.length, leaked: seen.filter((text) => /[0-9a-f]{64}/.test(text)) }),
    );`);
  assert.equal(outcome.value, 'Nestglow', JSON.stringify(outcome));
  assert.ok(outcome.seen > 0, 'the replaced functions were called on the way');
  assert.deepEqual(outcome.leaked, []);
  // The page is left as it was for the tests after this one.
  await harness.close(session);
});

test('frames, new windows and navigations of the page hand nothing to the system', async () => {
  const session = await harness.current();
  const before = (await harness.recorder.received()).length;
  await session.execute(`
    for (let i = 0; i < 5; i += 1) {
      const frame = document.createElement('iframe');
      frame.hidden = true;
      frame.src = 'http://127.0.0.1:9/frame-' + i;
      document.body.append(frame);
    }
    const srcdoc = document.createElement('iframe');
    srcdoc.srcdoc = '<a id="out" href="https://127.0.0.1:9/from-srcdoc">out</a><script>location.href = "mailto:frame@example.org";<\\/script>';
    document.body.append(srcdoc);
    window.open('https://127.0.0.1:9/new-window');
    location.href = 'http://127.0.0.1:9/page';`);
  await sleep(2500);
  assert.deepEqual((await harness.recorder.received()).slice(before), []);
  assert.equal(await session.execute('return location.href;'), 'nestglow://app/index.html');

  // The page's own request does hand its address over: the recorder is listening.
  assert.deepEqual(await invoke(session, 'open_external', { uri: 'http://127.0.0.1:9/asked' }), { ok: true, value: null });
  await waitFor(async () => (await harness.recorder.received()).length > before, {
    message: 'the recorder to receive the address',
    timeoutMs: 10000,
  });
  assert.deepEqual((await harness.recorder.received()).slice(before), ['http://127.0.0.1:9/asked']);
});

test('the main frame cannot be sent to about:srcdoc', async () => {
  const session = await harness.current();
  await session.execute('location.href = "about:srcdoc";');
  await sleep(1000);
  assert.equal(await session.execute('return location.href;'), 'nestglow://app/index.html');
  assert.equal(await session.execute('return document.querySelectorAll(".group-layout [data-group-id]").length;'), 5);
});

test('the private scheme in capitals stays the interface’s origin; a host in other letters is another origin and refused', async () => {
  const session = await harness.current();
  // The web view keeps the letter case of a host under the program's own scheme: that address is another origin.
  assert.equal(await session.execute('return new URL("NESTGLOW://APP/index.html").href;'), 'nestglow://APP/index.html');
  await session.execute('location.href = "NESTGLOW://APP/index.html?moved";');
  await sleep(1500);
  assert.equal(await session.execute('return location.href;'), 'nestglow://app/index.html');

  await session.execute('location.href = "NESTGLOW://app/index.html?moved";');
  await waitFor(async () => (await session.execute('return location.href;').catch(() => null)) === 'nestglow://app/index.html?moved', {
    message: 'the interface to load again under its own origin',
  });
  await waitFor(() => session.execute('return typeof window.__NESTGLOW__?.invoke === "function";'), { message: 'the bridge' });
});

test('messages nested far too deeply or far too long, posted straight to the message handler, are refused', async () => {
  const session = await harness.current();
  const [pid] = await harness.programProcesses();
  const answers = await session.executeAsync(`
    const done = arguments[0];
    const handler = window.webkit.messageHandlers.nestglow;
    const answer = (message) => handler.postMessage(message).then((text) => JSON.parse(text), (error) => ({ rejected: String(error) }));
    Promise.all([
      answer('['.repeat(150000) + ']'.repeat(150000)),
      answer('{"text":"' + 'x'.repeat(8 * 1024 * 1024) + '"}'),
    ]).then(done);`);
  assert.deepEqual(answers, [
    { ok: false, error: 'Request Nested Too Deeply.' },
    { ok: false, error: 'Request Too Large.' },
  ]);
  assert.deepEqual(await harness.programProcesses(), [pid]);
  assert.deepEqual(await invoke(session, 'window_title', { label: 'main' }), { ok: true, value: 'Nestglow' });
});
