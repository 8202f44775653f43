// The companion chat in the real window: the pop-out opened from the start menu checks for models and a message
// sent from the Chat & Tools drawer is answered, both through the host's runtime requests. The stub runtime
// refuses requests from foreign origins, so an answer proves the host asked it, not the page.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { click, clickButton, waitForText } from '../lib/ui.mjs';

const harness = hostSuite({ runtime: { models: ['qwen2.5:0.5b'] } });
const waitForStatus = (session, text) => waitForText(session, '.companion-work [role="status"]', text);

test('the pop-out lists the runtime’s model and a message sent from the drawer is answered through the host', async () => {
  const session = await harness.current();
  const before = harness.runtime.received.length;
  await click(session, '.moxi-start-trigger');
  await clickButton(session, '.moxi-start-panel', 'Pop Out Companion');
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
  const sent = harness.runtime.received.slice(before);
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
