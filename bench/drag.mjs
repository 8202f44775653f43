// Card drag benchmark (run on demand: `node bench/drag.mjs`).
//
// Opens the browser preview in headless Chromium with a desktop that shows all twelve cards, drags the first card
// across the board with the magnet on (every move measures every other card) and reports, per pointer move:
//   - handling: time spent dispatching the pointermove event (from the first to the last listener on its path),
//   - to DOM: time from the event to the card's new style being written (React may render after the handler),
// and the intervals between animation frames during the drag, plus how many moves had their new style written
// before the next animation frame ran, that frame running within 16.7 ms of the move.
import { setTimeout as sleep } from 'node:timers/promises';
import { launchChromium } from '../tests/e2e/lib/chromium.mjs';
import { startPreview } from '../tests/e2e/lib/preview.mjs';
import { WORKSPACE_KEY, keepToLoopback } from '../tests/e2e/lib/workspace.mjs';
import { ALL_GROUPS, allCardsWorkspace } from './lib/all-cards.mjs';
import { line, stats } from './lib/stats.mjs';

const VIEWPORT = { width: 1440, height: 900 };
const MOVES = 240;
const MOVE_INTERVAL_MS = 8; // a 125 Hz mouse
const DRAG = { dx: 880, dy: 320 };
const FRAME_MS = 1000 / 60;
const DRAGGED = 'focus';

// Runs in the page before the interface: puts the workspace in place and installs the recorders.
function installRecorders({ key, record, dragged }) {
  localStorage.setItem(key, record);
  const bench = { recording: false, moves: [], mutations: [], frames: [] };
  Object.defineProperty(window, '__bench', { value: bench });
  let current = null;
  window.addEventListener(
    'pointermove',
    (event) => {
      if (!bench.recording) return;
      current = { at: performance.now(), handled: null, x: event.clientX, y: event.clientY };
      bench.moves.push(current);
    },
    true,
  );
  window.addEventListener('pointermove', () => {
    if (current && current.handled === null) current.handled = performance.now();
  });
  bench.start = () => {
    const card = document.querySelector(`.group-layout [data-group-id="${dragged}"]`);
    new MutationObserver(() => bench.recording && bench.mutations.push(performance.now())).observe(card, {
      attributes: true,
      attributeFilter: ['style'],
    });
    bench.recording = true;
    const frame = (time) => {
      if (!bench.recording) return;
      bench.frames.push({ time, ran: performance.now() });
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  };
  bench.stop = () => {
    bench.recording = false;
    return { moves: bench.moves, mutations: bench.mutations, frames: bench.frames };
  };
}

function analyse({ moves, mutations, frames }) {
  const handling = moves.filter((move) => move.handled !== null).map((move) => move.handled - move.at);
  const toDom = [];
  let nextFrame = 0;
  let reflected = 0;
  moves.forEach((move, index) => {
    const until = moves[index + 1]?.at ?? Infinity;
    const mutation = mutations.find((time) => time >= move.at && time < until);
    if (mutation !== undefined) toDom.push(mutation - move.at);
    while (nextFrame < frames.length && frames[nextFrame].ran < move.at) nextFrame += 1;
    const frame = frames[nextFrame]?.ran;
    const drawnInTime = mutation !== undefined && frame !== undefined && mutation <= frame && frame - move.at <= FRAME_MS;
    if (drawnInTime) reflected += 1;
  });
  const intervals = frames.slice(1).map((frame, index) => frame.time - frames[index].time);
  return { handling: stats(handling), toDom: stats(toDom), frames: stats(intervals), reflected, moves: moves.length };
}

async function main() {
  const preview = await startPreview();
  const browser = await launchChromium();
  try {
    const context = await browser.newContext({ viewport: VIEWPORT });
    await keepToLoopback(context);
    await context.addInitScript(installRecorders, {
      key: WORKSPACE_KEY,
      record: JSON.stringify(allCardsWorkspace()),
      dragged: DRAGGED,
    });
    const page = await context.newPage();
    await page.goto(preview.url);
    await page.waitForSelector(`.group-layout [data-group-id="${DRAGGED}"] .group-title-drag`);
    const shown = await page.locator('.group-layout [data-group-id]').count();
    if (shown !== ALL_GROUPS.length) throw new Error(`expected ${ALL_GROUPS.length} cards on the board, found ${shown}`);

    const grip = await page.locator(`.group-layout [data-group-id="${DRAGGED}"] .group-title-drag`).boundingBox();
    const x = grip.x + grip.width / 2;
    const y = grip.y + grip.height / 2;
    await page.mouse.move(x, y);
    await page.mouse.down();
    await page.evaluate(() => window.__bench.start());
    for (let step = 1; step <= MOVES; step += 1) {
      await page.mouse.move(x + (DRAG.dx * step) / MOVES, y + (DRAG.dy * step) / MOVES);
      await sleep(MOVE_INTERVAL_MS);
    }
    await sleep(100);
    const recorded = await page.evaluate(() => window.__bench.stop());
    await page.mouse.up();

    const result = analyse(recorded);
    console.log(
      `Nestglow card drag: ${shown} cards, free placement with magnet, ${VIEWPORT.width} × ${VIEWPORT.height}, ` +
        `${MOVES} pointer moves every ${MOVE_INTERVAL_MS} ms (Chromium ${browser.version()})`,
    );
    console.log(line('pointer move handling', result.handling));
    console.log(line('pointer move to DOM update', result.toDom));
    console.log(line('frame interval during the drag', result.frames));
    const share = result.moves ? ((100 * result.reflected) / result.moves).toFixed(1) : '0';
    console.log(
      `${'moves drawn by the next frame'.padEnd(34)} ${result.reflected} of ${result.moves} (${share} %), ` +
        `frame budget ${FRAME_MS.toFixed(1)} ms`,
    );
  } finally {
    await browser.close();
    await preview.close();
  }
}

main().catch((error) => {
  console.error(`bench/drag: ${error.message}`);
  process.exitCode = 1;
});
