// The local model runtime's two requests in the real program: the host sends them itself (no Origin header), so
// a runtime that refuses foreign origins answers them, while the page's own fetch is refused; arguments beyond
// the two fixed requests are refused before anything is sent; a stopped or silent runtime is not found, and an
// oversized reply is refused.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';

const MODEL = 'qwen2.5:0.5b';
const INSTRUCTION = 'You are Moxi, a warm desktop companion. Be useful, concise, and honest about what you can actually do.';
const HI = [{ role: 'user', content: 'hi' }];
const NOT_FOUND = { ok: false, message: 'Local Runtime Not Found.' };
const harness = hostSuite({ runtime: { models: [MODEL, 'llama3.2:1b'] } });

function sentSince(count) {
  return harness.runtime.received.slice(count);
}

test('the model list comes from the runtime, asked by the host without an Origin header', async () => {
  const session = await harness.current();
  const before = harness.runtime.received.length;
  const answer = await invoke(session, 'runtime_list_models');
  assert.equal(answer.ok, true, answer.message);
  assert.equal(answer.value.status, 200);
  assert.deepEqual(
    JSON.parse(answer.value.body).models.map((model) => model.name),
    [MODEL, 'llama3.2:1b'],
  );
  const [sent, ...more] = sentSince(before);
  assert.deepEqual(more, []);
  assert.equal(sent.method, 'GET');
  assert.equal(sent.path, '/api/tags');
  assert.equal(sent.headers.origin, undefined);
  assert.equal(sent.body, '');
});

test('a chat request reaches the runtime as the exact JSON body and its reply comes back', async () => {
  const session = await harness.current();
  const before = harness.runtime.received.length;
  const answer = await invoke(session, 'runtime_chat', {
    messages: [
      { role: 'system', content: INSTRUCTION },
      { content: 'Plan my “deep work” block…', role: 'user' },
    ],
    model: MODEL,
    stream: false,
  });
  assert.equal(answer.ok, true, answer.message);
  assert.equal(answer.value.status, 200);
  assert.deepEqual(JSON.parse(answer.value.body).message, {
    role: 'assistant',
    content: 'Heard: Plan my “deep work” block…',
  });
  const [sent, ...more] = sentSince(before);
  assert.deepEqual(more, []);
  assert.equal(sent.method, 'POST');
  assert.equal(sent.path, '/api/chat');
  assert.equal(sent.headers.origin, undefined);
  assert.equal(sent.headers['content-type'], 'application/json');
  assert.equal(
    sent.body,
    '{"model":"qwen2.5:0.5b","stream":false,"messages":[' +
      `{"role":"system","content":"${INSTRUCTION}"},` +
      '{"role":"user","content":"Plan my “deep work” block…"}]}',
  );
});

test('an error status of the runtime is handed to the page with its body', async () => {
  const session = await harness.current();
  const answer = await invoke(session, 'runtime_chat', { model: 'missing:7b', stream: false, messages: HI });
  assert.deepEqual(answer, {
    ok: true,
    value: { status: 404, body: '{"error":"model \\"missing:7b\\" not found, try pulling it first"}' },
  });
});

test('the page cannot widen the requests: other paths, addresses or fields are refused and nothing is sent', async () => {
  const session = await harness.current();
  const before = harness.runtime.received.length;
  const cases = [
    ['runtime_list_models', { path: '/api/pull' }, 'Model List Request Takes No Arguments.'],
    ['runtime_list_models', { url: 'http://192.0.2.7:11434/api/tags' }, 'Model List Request Takes No Arguments.'],
    ['runtime_chat', { model: MODEL, stream: false, messages: HI, path: '/api/delete' }, 'Chat Request Has An Unknown Field.'],
    ['runtime_chat', { model: MODEL, stream: true, messages: HI }, 'Chat Request Must Set Stream To False.'],
    [
      'runtime_chat',
      { model: MODEL, stream: false, messages: [{ role: 'tool', content: 'hi' }] },
      'Chat Messages Need A Role Of System, User Or Assistant And Text Content.',
    ],
    ['runtime_fetch', { path: '/api/tags' }, 'Unknown Request: runtime_fetch.'],
  ];
  for (const [name, args, message] of cases) {
    assert.deepEqual(await invoke(session, name, args), { ok: false, message }, `${name} ${JSON.stringify(args)}`);
  }
  assert.deepEqual(sentSince(before), []);
});

test('the page’s own fetch carries its origin, which the runtime refuses', async () => {
  const session = await harness.current();
  const before = harness.runtime.received.length;
  const outcome = await session.executeAsync(
    `const [url, done] = arguments;
     fetch(url).then((response) => done({ status: response.status }), (error) => done({ failure: String(error) }));`,
    [`http://127.0.0.1:${harness.runtime.port}/api/tags`],
  );
  assert.match(outcome.failure ?? '', /./, `the fetch was answered: ${JSON.stringify(outcome)}`);
  const [sent, ...more] = sentSince(before);
  assert.deepEqual(more, []);
  assert.equal(sent.path, '/api/tags');
  assert.notEqual(sent.headers.origin, undefined);
  assert.doesNotMatch(sent.headers.origin, /^https?:\/\/(localhost|127\.0\.0\.1|\[::1\])(:\d+)?$/);
});

test('a stopped runtime is not found', async () => {
  const session = await harness.current();
  await harness.runtime.stop();
  assert.deepEqual(await invoke(session, 'runtime_list_models'), NOT_FOUND);
  assert.deepEqual(await invoke(session, 'runtime_chat', { model: MODEL, stream: false, messages: HI }), NOT_FOUND);
});

test('a runtime that takes the model list but never answers it is given up on and not found', async () => {
  const session = await harness.current();
  harness.runtime = await startRuntimeStub({ port: harness.runtime.port, hangModelList: true });
  assert.deepEqual(await invoke(session, 'runtime_list_models'), NOT_FOUND);
  assert.equal(harness.runtime.received.length, 1);
});

test('a reply larger than the host hands on is refused', async () => {
  const session = await harness.current();
  await harness.runtime.stop();
  harness.runtime = await startRuntimeStub({ port: harness.runtime.port, modelListPadding: 5 * 1024 * 1024 });
  assert.deepEqual(await invoke(session, 'runtime_list_models'), { ok: false, message: 'Local Runtime Reply Too Large.' });
});
