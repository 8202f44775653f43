// The Obsidian tile's image in the real window: a local server stands in for Obsidian's site (under --automation
// NESTGLOW_TEST_OBSIDIAN_IMAGE names its address). The host fetches the image once, keeps it in the user's cache
// folder and serves it through the private origin to the tile and the connector's header; a second start of the
// program shows it without asking the server again. A server that sends no image leaves the tile's glyph.
import assert from 'node:assert/strict';
import { readFile, stat } from 'node:fs/promises';
import path from 'node:path';
import { after, test } from 'node:test';
import { startHostHarness } from '../lib/host.mjs';
import { startLocalServer } from '../lib/local-server.mjs';
import { repoRoot } from '../lib/paths.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click } from '../lib/ui.mjs';

const tile = '.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]';
const icon = await readFile(path.join(repoRoot, 'packaging', 'icons', 'nestglow-32.png'));

/** A server answering every path with `answer` ({ status, type, body }), counting the requests it gets. */
async function startImageServer(answer) {
  const requests = [];
  const server = await startLocalServer((request, response) => {
    requests.push(request.url);
    response.writeHead(answer.status, { 'Content-Type': answer.type }).end(answer.body);
  });
  return { address: `${server.base}/favicon.ico`, requests, stop: server.stop };
}

/** The tile's image as the page sees it: its address, and its width once loaded (0 while it is not). */
const tileImage = (session) =>
  session.execute(`
    const image = document.querySelector(${JSON.stringify(tile)} + ' .item-icon img');
    return image ? { src: image.getAttribute('src'), width: image.complete ? image.naturalWidth : 0 } : null;`);

async function waitForTileImage(session) {
  await waitFor(async () => (await tileImage(session))?.width > 0, { message: 'the tile’s image to load', timeoutMs: 20000 });
}

const servers = [];
const harnesses = [];

async function harnessWith(answer) {
  const server = await startImageServer(answer);
  servers.push(server);
  const harness = await startHostHarness({ env: { NESTGLOW_TEST_OBSIDIAN_IMAGE: server.address } });
  harnesses.push(harness);
  return { server, harness };
}

after(async () => {
  for (const harness of harnesses) await harness.stop();
  for (const server of servers) await server.stop();
});

test('the image is fetched once, kept, and a second start asks no server for it', async () => {
  const { server, harness } = await harnessWith({ status: 200, type: 'image/png', body: icon });
  let session = await harness.current();
  await waitForTileImage(session);
  assert.deepEqual(await tileImage(session), { src: '/outside-images/obsidian', width: 32 });
  assert.deepEqual(server.requests, ['/favicon.ico']);
  const kept = path.join(harness.folders.home, '.cache', 'nestglow', 'outside-images', 'obsidian');
  assert.equal((await stat(kept)).size, icon.length);

  // The connector's header draws the same image, from the copy in memory.
  await click(session, tile);
  await waitFor(
    () =>
      session.execute(
        'const mark = document.querySelector(".obsidian-brand-mark"); return mark !== null && mark.complete && mark.naturalWidth > 0;',
      ),
    { message: 'the connector’s brand mark' },
  );
  assert.equal(server.requests.length, 1);

  await harness.close(session);
  session = await harness.current();
  await waitForTileImage(session);
  assert.equal(server.requests.length, 1, 'the second start asked the server again');
});

test('an answer that is no image leaves the glyph on the tile and nothing kept', async () => {
  const { server, harness } = await harnessWith({ status: 200, type: 'text/html', body: '<!doctype html><title>Sign In</title>' });
  const session = await harness.current();
  await waitFor(() => session.execute(`return document.querySelector(${JSON.stringify(tile)} + ' .item-icon svg') !== null;`), {
    message: 'the tile’s glyph',
    timeoutMs: 20000,
  });
  assert.deepEqual(server.requests, ['/favicon.ico']);
  const kept = path.join(harness.folders.home, '.cache', 'nestglow', 'outside-images', 'obsidian');
  await assert.rejects(stat(kept));
});
