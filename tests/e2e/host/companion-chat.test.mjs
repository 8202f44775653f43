// The companion chat in the real window: the pop-out opened from the start menu checks for models and a message
// sent from the Chat & Tools drawer is answered, both through the host's runtime requests. The stub runtime
// refuses requests from foreign origins, so an answer proves the host asked it, not the page.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { startHostHarness } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';

const MODEL = 'qwen2.5:0.5b';
let runtime;
let harness;

before(async () => {
  runtime = await startRuntimeStub({ models: [MODEL] });
  harness = await startHostHarness({ runtimePort: runtime.port });
});

after(async () => {
  await harness?.stop();
  await runtime?.stop();
});

async function click(session, css) {
  await session.send('POST', `/element/${await session.findElement(css)}/click`, {});
}

const textOf = (session, css) => session.execute('return document.querySelector(arguments[0])?.textContent ?? null;', [css]);

async function waitForStatus(session, text) {
  let last = null;
  await waitFor(
    async () => {
      last = await textOf(session, '.companion-work [role="status"]');
      return last === text;
    },
    { message: `the companion status "${text}"`, timeoutMs: 10000 },
  ).catch(() => assert.fail(`the companion status stayed ${JSON.stringify(last)}, not ${JSON.stringify(text)}`));
}

test('the pop-out lists the runtime’s model and a message sent from the drawer is answered through the host', async () => {
  const session = await harness.current();
  const before = runtime.received.length;
  await click(session, '.moxi-start-trigger');
  await session.execute(
    `[...document.querySelectorAll('.moxi-start-panel [role="menuitem"]')].find((entry) => entry.textContent === 'Pop Out Companion').setAttribute('data-e2e-click', '');`,
  );
  await click(session, '[data-e2e-click]');
  await waitForStatus(session, '1 Local Model Ready');

  await click(session, '.companion-drawer-toggle');
  await session.sendKeys(await session.findElement('.moxi-chat-form input'), '  Hello from the real window  ');
  await click(session, '.moxi-chat-form button[type="submit"]');
  await waitForStatus(session, 'Local Reply Ready');

  const messages = await session.execute(
    `return [...document.querySelectorAll('.moxi-chat-log .moxi-message')].map((message) => [message.className, message.textContent]);`,
  );
  assert.deepEqual(messages, [
    ['moxi-message moxi-message-user', 'YouHello from the real window'],
    ['moxi-message moxi-message-assistant', 'MoxiHeard: Hello from the real window'],
  ]);
  const sent = runtime.received.slice(before);
  assert.deepEqual(
    sent.map((request) => [request.method, request.path, request.headers.origin]),
    [
      ['GET', '/api/tags', undefined],
      ['POST', '/api/chat', undefined],
    ],
  );
  assert.deepEqual(JSON.parse(sent[1].body).messages.at(-1), { role: 'user', content: 'Hello from the real window' });
  assert.deepEqual(JSON.parse(await session.execute(`return localStorage.getItem('nestglow-moxi-chat-v1');`)).messages.length, 2);
});
