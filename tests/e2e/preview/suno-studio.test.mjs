// The Suno Studio in the browser preview: opened from the app drawer, it walks from the brief to the copy step
// drafting with the stub runtime (the page's requests to 127.0.0.1:11434 go to the stub), and copies the packet
// to the clipboard. With the runtime stopped a selected model falls back to the starter drafts; an instrumental
// project drops the lyrics step; a refused clipboard says so.
import assert from 'node:assert/strict';
import { before, test } from 'node:test';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';
import { waitFor } from '../lib/processes.mjs';
import { previewSuite } from '../lib/suite.mjs';
import { waitForSaved } from '../lib/workspace.mjs';

const MODEL = 'qwen2.5:0.5b';
const suite = previewSuite({ runtime: { models: [MODEL], reply: stubDraft } });
const LYRICS_INSTRUCTION = 'Write original song lyrics with labeled sections. Do not imitate any artist or quote copyrighted lyrics.';
let stoppedPort;

/** The stub drafts by the instruction it is given, with white space around to be trimmed. */
function stubDraft(messages) {
  const asked = messages.at(-1)?.content ?? '';
  if (asked.startsWith('Write original song lyrics')) return '\n[Verse 1]\nHarbour lights in the fog\n\n[Chorus]\nStay a while  \n';
  if (asked.startsWith('Write a concise Suno Style')) return ' warm tape folk, brushed drums, close vocal ';
  return 'no trap hats, no autotune';
}

before(async () => {
  const stopped = await startRuntimeStub();
  stoppedPort = stopped.port;
  await stopped.stop();
});

function withStudio({ item = 'Project Brief', ...options }, body) {
  return suite.withCanvas(options, async (page) => {
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(suite.preview.url).origin });
    await page.locator('.dock').getByRole('button', { name: 'All Apps' }).click();
    await page.locator('.app-drawer').getByRole('button', { name: item, exact: true }).click();
    const studio = page.getByRole('region', { name: 'Suno Studio Workflow' });
    await studio.waitFor();
    await body(page, studio);
  });
}

const status = (studio) => studio.locator('.suno-workbench-status [role="status"]');

async function waitForStatus(studio, text) {
  await studio.locator('.suno-workbench-status [role="status"]', { hasText: text }).waitFor({ timeout: 5000 });
}

const tabs = (studio) => studio.locator('.suno-workbench-tabs button').allTextContents();

test('the studio walks from the brief to the copy step, drafting with the local model', async () => {
  await withStudio({}, async (page, studio) => {
    assert.equal(await studio.getAttribute('class'), 'suno-workbench floating-panel');
    assert.equal(await status(studio).textContent(), 'Build Your Brief Locally, Then Review It In Suno’s Official Create Page.');
    assert.deepEqual(await tabs(studio), ['Brief', 'Lyrics', 'Style', 'Exclude', 'Controls', 'Copy', 'Locker']);
    assert.deepEqual(await studio.locator('.suno-workbench-footer a').allTextContents(), [
      'Suno Custom Workflow ↗',
      'Suno Creative Sliders ↗',
    ]);
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 1 - Project Brief');

    await studio.getByLabel('Project Title').fill('Harbour');
    await studio.getByLabel('Song Description').fill('  a slow song about fog over the pier  ');
    await studio.getByRole('button', { name: 'Continue To Lyrics' }).click();
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 2 - Lyrics');
    const draftLyrics = studio.getByRole('button', { name: 'Draft With Local Model' });
    await draftLyrics.waitFor({ timeout: 5000 });
    await draftLyrics.click();
    await waitForStatus(studio, 'Drafted Lyrics With Your Local Model. Review Before Copying.');
    assert.equal(await studio.locator('.suno-lyrics-area').inputValue(), '[Verse 1]\nHarbour lights in the fog\n\n[Chorus]\nStay a while');

    const chat = suite.runtime.received.filter((request) => request.path === '/api/chat').at(-1);
    const sent = JSON.parse(chat.body);
    assert.equal(sent.model, MODEL);
    assert.equal(
      sent.messages[0].content,
      'You are Moxi, a original music workflow assistant desktop companion. Be useful, concise, and honest about what you can actually do.',
    );
    assert.equal(sent.messages.length, 2);
    assert.match(
      sent.messages[1].content,
      new RegExp(`^${LYRICS_INSTRUCTION.replace(/\./g, '\\.')}\n\nProject:\nTitle: Harbour\nInstrumental: No\n`),
    );

    await studio.getByRole('button', { name: 'Continue To Style' }).click();
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 3 - Style DNA');
    await studio.getByRole('button', { name: 'Draft With Local Model' }).click();
    await waitForStatus(studio, 'Drafted Style With Your Local Model. Review Before Copying.');
    await studio.getByRole('button', { name: 'Continue To Exclude' }).click();
    assert.equal(await studio.locator('h3').textContent(), 'Refine What You Do Not Want.');
    await studio.getByRole('button', { name: 'Create Exclusion Draft' }).click();
    await waitForStatus(studio, 'Drafted Exclude Styles With Your Local Model. Review Before Copying.');
    await studio.getByRole('button', { name: 'Continue To Controls' }).click();

    await studio.getByLabel('Weirdness').fill('72');
    assert.equal(await studio.locator('.suno-range-field strong').first().textContent(), '72%');
    await studio.getByRole('button', { name: 'Review Copy Packet' }).click();
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 6 - Review & Copy');

    const packet =
      'Title: Harbour\nInstrumental: No\n\nSong Description:\na slow song about fog over the pier\n\n' +
      'Lyrics:\n[Verse 1]\nHarbour lights in the fog\n\n[Chorus]\nStay a while\n\n' +
      'Style Of Music:\nwarm tape folk, brushed drums, close vocal\n\nExclude Styles:\nno trap hats, no autotune\n\n' +
      'Weirdness: 72%\nStyle Influence: 50%';
    assert.equal(await studio.getByLabel('Suno Copy Packet').inputValue(), packet);
    await studio.getByRole('button', { name: 'Copy Workflow Packet' }).click();
    await waitForStatus(studio, 'Workflow Copied. Paste It Into Suno’s Custom Create Fields.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), packet);
    await waitForSaved(page, (record) => record.sunoWorkflow?.weirdness === 72 && record.sunoWorkflow.title === 'Harbour', 'the project');

    await page.keyboard.press('Escape');
    await studio.waitFor({ state: 'detached' });
  });
});

test('with the runtime stopped the selected model falls back to the starter drafts; instrumental drops the lyrics step', async () => {
  const seed = suite.knownLayoutWith({ selectedLocalModel: MODEL });
  await withStudio({ seed, runtimePort: () => stoppedPort, item: 'Instrumental' }, async (page, studio) => {
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 2 - Lyrics');
    await studio.getByRole('button', { name: 'Brief', exact: true }).click();
    await studio.getByLabel('Song Description').fill('rain on the window');
    await studio.locator('.suno-instrumental-toggle').click();
    await waitForStatus(studio, 'Instrumental Selected. Style Can Now Unlock Exclude Styles Without Lyrics.');
    assert.equal(await studio.locator('.suno-instrumental-toggle small').textContent(), 'The Lyrics Step Is Removed When This Is On.');
    assert.deepEqual(await tabs(studio), ['Brief', 'Style', 'Exclude', 'Controls', 'Copy', 'Locker']);

    await studio.getByRole('button', { name: 'Continue To Style' }).click();
    assert.equal(await studio.locator('.suno-kicker').textContent(), 'Step 2 - Style DNA');
    await studio.getByRole('button', { name: 'Draft With Local Model' }).click();
    await waitForStatus(studio, 'Local Model Was Unavailable, So Nestglow Created A Local Starter Draft.');
    assert.equal(
      await studio.getByLabel('Style Of Music').inputValue(),
      'rain on the window, cohesive arrangement, expressive dynamics, memorable hook, polished production, instrumental',
    );

    await studio.getByRole('button', { name: 'Continue To Exclude' }).click();
    assert.equal(await studio.getByLabel('Exclude Styles').isDisabled(), false, 'a style alone unlocks an instrumental project');
    await studio.getByRole('button', { name: 'Create Exclusion Draft' }).click();
    // The status line already reads the fallback text from the style draft, so wait for the field itself.
    const exclusions = studio.getByLabel('Exclude Styles');
    await waitFor(async () => (await exclusions.inputValue()) !== '', { message: 'the exclusion draft' });
    await waitForStatus(studio, 'Local Model Was Unavailable, So Nestglow Created A Local Starter Draft.');
    assert.equal(
      await exclusions.inputValue(),
      'avoid abrupt genre pivots, muddy low end, clipping, overly busy percussion, and mismatched vocal effects',
    );

    await studio.getByRole('button', { name: 'Copy', exact: true }).click();
    assert.match(await studio.getByLabel('Suno Copy Packet').inputValue(), /\nLyrics:\n\(Instrumental selected\)\n/);
    await page.evaluate(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('Write permission denied.', 'NotAllowedError'));
    });
    await studio.getByRole('button', { name: 'Copy Workflow Packet' }).click();
    await waitForStatus(studio, 'Clipboard Access Was Blocked. Select The Text In Each Card And Copy It Manually.');

    await studio.getByRole('button', { name: 'Brief', exact: true }).click();
    await studio.locator('.suno-instrumental-toggle').click();
    await waitForStatus(studio, 'Vocal Workflow Selected. Add Lyrics And Style Before Exclude Styles.');
    await studio.getByRole('button', { name: 'Exclude', exact: true }).click();
    assert.equal(await studio.locator('h3').textContent(), 'Finish The Prerequisites First.');
    assert.equal(await studio.getByRole('button', { name: 'Create Exclusion Draft' }).isDisabled(), true);
  });
});
