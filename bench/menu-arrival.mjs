// How soon a menu is fully shown in the browser preview (run on demand:
// `node bench/menu-arrival.mjs [rounds] [--busy=N] [--url=ADDRESS]`).
//
// Opens the canvas (all twelve cards, motion not reduced) in Debian's Chromium through playwright-core, then opens
// the start menu, the mood menu and a card's context menu, one after the other, and records from the press until
// the menu stands at rest: its arrival animation has ended and its opacity is 1 (page time, from the press's
// pointerdown event). Also counts the page's animation
// frames during the second after the press. --busy=N keeps N other processes spinning meanwhile (a busy machine);
// --url measures another build of the preview (default: build/e2e-preview-dist, served on 127.0.0.1).
import { spawn } from 'node:child_process';
import { launchChromium } from '../tests/e2e/lib/chromium.mjs';
import { startPreview } from '../tests/e2e/lib/preview.mjs';
import { openCanvas } from '../tests/e2e/lib/workspace.mjs';
import { allCardsWorkspace } from './lib/all-cards.mjs';
import { line, stats } from './lib/stats.mjs';

const MENUS = [
  { name: 'start menu', open: (page) => page.click('.moxi-start-trigger'), selector: '.moxi-start-panel' },
  { name: 'mood menu', open: (page) => page.click('.mood-trigger'), selector: '.header-menu.mood-options' },
  {
    name: 'context menu',
    open: (page) => page.mouse.click(720, 860, { button: 'right' }),
    selector: '.context-menu',
  },
];

function parseArguments(argv) {
  const options = { rounds: 5, busy: 0, url: null };
  for (const argument of argv) {
    if (/^\d+$/.test(argument)) options.rounds = Number(argument);
    else if (argument.startsWith('--busy=')) options.busy = Number(argument.slice(7));
    else if (argument.startsWith('--url=')) options.url = argument.slice(6);
    else throw new Error(`unknown argument ${argument}`);
  }
  return options;
}

/** Starts `count` processes that spin until they are killed. */
function spin(count) {
  const spinners = Array.from({ length: count }, () => spawn(process.execPath, ['-e', 'for (;;);'], { stdio: 'ignore' }));
  const stop = () => spinners.forEach((spinner) => spinner.kill('SIGKILL'));
  process.once('exit', stop);
  process.once('SIGINT', () => process.exit(130));
  return { stop };
}

// Runs in the page from the press on: the time the menu stands at rest, and the animation frames in the first second.
const WATCH = `
  window.__arrival = { frames: 0, pressedAt: null };
  const arrival = window.__arrival;
  const frame = () => {
    if (performance.now() - arrival.pressedAt < 1000) { arrival.frames += 1; requestAnimationFrame(frame); }
  };
  window.addEventListener('pointerdown', () => {
    if (arrival.pressedAt !== null) return;
    arrival.pressedAt = performance.now();
    requestAnimationFrame(frame);
  }, true);
`;

async function arrivalOf(page, menu) {
  await page.evaluate(WATCH);
  const startedAt = Date.now();
  await menu.open(page);
  let shownMs = null;
  while (shownMs === null) {
    shownMs = await page.evaluate((selector) => {
      const element = document.querySelector(selector);
      if (!element) return null;
      const moving = element.getAnimations().some((animation) => animation.playState === 'running' || animation.playState === 'pending');
      return !moving && getComputedStyle(element).opacity === '1' ? performance.now() - window.__arrival.pressedAt : null;
    }, menu.selector);
    if (Date.now() - startedAt > 10000) throw new Error(`${menu.name} not at rest after 10 s`);
    if (shownMs === null) await page.waitForTimeout(10);
  }
  await page.waitForTimeout(Math.max(0, 1000 - shownMs));
  const frames = await page.evaluate(() => window.__arrival.frames);
  await page.keyboard.press('Escape');
  await page.waitForSelector(menu.selector, { state: 'detached' });
  return { shownMs, frames };
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  const preview = options.url ? { url: options.url, close: async () => {} } : await startPreview();
  const browser = await launchChromium();
  const spinners = spin(options.busy);
  const results = new Map(MENUS.map((menu) => [menu.name, { shown: [], frames: [] }]));
  try {
    for (let round = 0; round < options.rounds; round += 1) {
      const page = await openCanvas(browser, preview.url, { seed: allCardsWorkspace(), reducedMotion: 'no-preference' });
      for (const menu of MENUS) {
        const { shownMs, frames } = await arrivalOf(page, menu);
        results.get(menu.name).shown.push(shownMs);
        results.get(menu.name).frames.push(frames);
      }
      await page.context().close();
    }
  } finally {
    spinners.stop();
    await browser.close();
    await preview.close();
  }
  console.log(`${options.rounds} rounds, ${options.busy} spinning processes`);
  for (const [name, { shown, frames }] of results) {
    console.log(line(`${name}: press to at rest`, stats(shown)));
    const { median, max } = stats(frames);
    console.log(
      `${`${name}: frames in the first second`.padEnd(34)} median ${String(median).padStart(6)}   max ${String(max).padStart(6)}`,
    );
  }
}

main().catch((error) => {
  console.error(error.stack ?? error.message);
  process.exit(1);
});
