// The companion pop-out and its chat in the browser preview, against the stub runtime: the page's requests to
// the runtime's address 127.0.0.1:11434 are forwarded to the stub on its own port, as the real runtime would
// answer a loopback page. Opening the pop-out checks for models; a chosen model answers a trimmed message; a
// stopped runtime is not found, for a send and for the next check; an answer that is not JSON shows a human line;
// Escape closes the pop-out and keeps the drawer.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitForSaved } from '../lib/workspace.mjs';

const MODELS = ['qwen2.5:0.5b', 'llama3.2:1b'];
const suite = previewSuite({ runtime: { models: MODELS } });
const CHAT_KEY = 'nestglow-moxi-chat-v1';

function withPopout(body) {
  return suite.withCanvas({}, async (page) => {
    await page.locator('.moxi-start-trigger').click();
    await page.locator('.moxi-start-panel').getByText('Pop Out Companion', { exact: true }).click();
    const popout = page.locator('.companion-popout');
    await popout.waitFor();
    await body(page, popout);
  });
}

async function waitForStatus(popout, text) {
  await popout.locator('.companion-work [role="status"]', { hasText: text }).waitFor({ timeout: 5000 });
}

const storedChat = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null'), CHAT_KEY);

test('the pop-out finds the models; a chosen model answers a trimmed message and the conversation is kept', async () => {
  await withPopout(async (page, popout) => {
    assert.equal(await popout.getAttribute('aria-label'), 'Moxi Companion');
    await waitForStatus(popout, '2 Local Models Ready');
    assert.match(await popout.locator('.companion-work .status-dot').getAttribute('class'), /\blocal-status-ready\b/);

    const toggle = popout.locator('.companion-drawer-toggle');
    assert.equal(await toggle.getAttribute('aria-label'), 'Open Chat And Companion Tools');
    await popout.getByRole('button', { name: 'Chat', exact: true }).click();
    assert.match(await popout.getAttribute('class'), /\bis-drawer-open\b/);
    assert.equal(await toggle.getAttribute('aria-label'), 'Close Chat And Companion Tools');

    const picker = popout.getByLabel('Local Model');
    assert.deepEqual(await picker.locator('option').allTextContents(), MODELS);
    assert.equal(await picker.inputValue(), MODELS[0]);
    await picker.selectOption(MODELS[1]);
    await waitForSaved(page, (record) => record.selectedLocalModel === MODELS[1], 'the chosen model');

    const field = popout.getByLabel('Message Moxi');
    assert.equal(await field.getAttribute('placeholder'), 'Ask Moxi…');
    await field.fill('   ');
    assert.equal(await popout.getByRole('button', { name: 'Send' }).isDisabled(), true);
    await field.fill('  Plan my “deep work” block…  ');
    await field.press('Enter');
    await waitForStatus(popout, 'Local Reply Ready');

    const log = popout.locator('.moxi-chat-log');
    assert.equal(await log.getAttribute('aria-live'), 'polite');
    assert.deepEqual(await log.locator('.moxi-message').evaluateAll((items) => items.map((item) => [item.className, item.textContent])), [
      ['moxi-message moxi-message-user', 'YouPlan my “deep work” block…'],
      ['moxi-message moxi-message-assistant', 'MoxiHeard: Plan my “deep work” block…'],
    ]);
    assert.equal(await field.inputValue(), '');

    const chat = suite.runtime.received.filter((request) => request.path === '/api/chat').at(-1);
    assert.deepEqual(JSON.parse(chat.body), {
      model: MODELS[1],
      stream: false,
      messages: [
        {
          role: 'system',
          content: 'You are Moxi, a warm desktop companion. Be useful, concise, and honest about what you can actually do.',
        },
        { role: 'user', content: 'Plan my “deep work” block…' },
      ],
    });
    assert.deepEqual(await storedChat(page), {
      version: 1,
      messages: [
        { role: 'user', content: 'Plan my “deep work” block…' },
        { role: 'assistant', content: 'Heard: Plan my “deep work” block…' },
      ],
    });

    await page.keyboard.press('Escape');
    await popout.waitFor({ state: 'detached' });
    await page.reload();
    await page.locator('.group-layout [data-group-id]').first().waitFor();
    await page.locator('.group-layout').click({ button: 'right', position: { x: 5, y: 5 } });
    await page.getByRole('menuitem', { name: 'Ask Moxi To Organize' }).click();
    await waitForStatus(popout, '2 Local Models Ready');
    assert.equal(await popout.getByLabel('Local Model').inputValue(), MODELS[1], 'the chosen model outlives a reload');
    await popout.getByRole('button', { name: 'Open Chat And Companion Tools' }).click();
    assert.equal(await popout.locator('.moxi-message').count(), 2, 'the conversation outlives a reload');

    await popout.getByRole('button', { name: 'Clear Local Conversation' }).click();
    await waitForStatus(popout, 'Local Conversation Cleared From This Device.');
    assert.equal(await popout.locator('.moxi-chat-log, .moxi-clear-conversation').count(), 0);
    assert.deepEqual(await storedChat(page), { version: 1, messages: [] });
  });
});

test('with the runtime stopped a send and the next check say Local Runtime Not Found', async () => {
  await withPopout(async (page, popout) => {
    await waitForStatus(popout, '2 Local Models Ready');
    await popout.getByRole('button', { name: 'Open Chat And Companion Tools' }).click();
    const port = suite.runtime.port;
    await suite.runtime.stop();
    try {
      await popout.getByLabel('Message Moxi').fill('Are you there?');
      await popout.getByRole('button', { name: 'Send' }).click();
      await waitForStatus(popout, 'Local Runtime Not Found');
      assert.match(await popout.locator('.companion-work .status-dot').getAttribute('class'), /\blocal-status-unavailable\b/);
      assert.deepEqual(await popout.locator('.moxi-message').allTextContents(), ['YouAre you there?']);

      await popout.getByRole('button', { name: 'Refresh Runtime' }).click();
      await waitForStatus(popout, 'Local Runtime Not Found');
      assert.equal(await popout.locator('.local-model-picker, .moxi-chat-log, .moxi-chat-form').count(), 0);
      assert.equal(
        await popout.locator('.companion-privacy').textContent(),
        'Install Ollama And Download A Local Model To Chat With Moxi.',
      );
      assert.deepEqual(await popout.locator('.companion-runtime-actions a').allTextContents(), ['Get Ollama', 'Browse Models']);
      assert.equal((await storedChat(page)).messages.length, 1, 'the stored conversation stays while hidden');
    } finally {
      suite.runtime = await startRuntimeStub({ port, models: MODELS });
    }
    await popout.getByRole('button', { name: 'Refresh Runtime' }).click();
    await waitForStatus(popout, '2 Local Models Ready');
    assert.deepEqual(await popout.locator('.moxi-message').allTextContents(), ['YouAre you there?']);
  });
});

test('a chat answer that is not JSON shows a human line, not the parser’s text, and keeps the message', async () => {
  await withPopout(async (page, popout) => {
    await waitForStatus(popout, '2 Local Models Ready');
    const origin = new URL(suite.preview.url).origin;
    await page.route('http://127.0.0.1:11434/api/chat', (route) =>
      route.fulfill({
        status: 200,
        headers: { 'content-type': 'application/json', 'access-control-allow-origin': origin },
        body: '{"message":{"role":"assistant","content":"Hi"',
      }),
    );
    await popout.getByRole('button', { name: 'Open Chat And Companion Tools' }).click();
    await popout.getByLabel('Message Moxi').fill('Hello?');
    await popout.getByRole('button', { name: 'Send' }).click();
    await waitForStatus(popout, 'Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read');
    assert.equal(
      await popout.locator('.companion-work [role="status"]').textContent(),
      'Local Moxi Could Not Reply · The Runtime’s Answer Could Not Be Read',
    );
    assert.match(await popout.locator('.companion-work .status-dot').getAttribute('class'), /\blocal-status-unavailable\b/);
    assert.deepEqual(await popout.locator('.moxi-message').allTextContents(), ['YouHello?']);
  });
});
