// Screenshots of the real window in the same states, for each build and hardware-acceleration choice, and how far
// they differ (run on demand: `node bench/screens.mjs OUT [always never ...] [LABEL=PATH ...]`).
//
// For each choice (NESTGLOW_HARDWARE_ACCELERATION; default: never and always) starts each program (default
// build/nestglow) with --automation on its own Xvfb display through WebKitWebDriver, shows all twelve cards and
// takes the whole screen in five states: at rest, a card hovered, a card selected, a card's menu open and the Edit
// Layout panel open. The pictures are written to OUT as CHOICE-STATE-LABEL.png. With two or more programs, every
// program's pictures are compared with the first program's by ImageMagick (pixels differing by more than 2 %), over
// the whole screen and below the top bar (where the clock and the companion's idle motion keep changing).
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { startHostHarness, waitForInterface } from '../tests/e2e/lib/host.mjs';
import { hostBinary } from '../tests/e2e/lib/paths.mjs';
import { waitFor } from '../tests/e2e/lib/processes.mjs';
import { click } from '../tests/e2e/lib/ui.mjs';
import { WORKSPACE_KEY } from '../tests/e2e/lib/workspace.mjs';
import { ALL_GROUPS, allCardsWorkspace } from './lib/all-cards.mjs';

const STATES = ['rest', 'hover', 'selected', 'menu', 'panel'];
// How long each state is given before the screen is taken: its 0.16–0.18 s transitions are long over by then, but
// OpenGL in software (always) brings its frames to the screen slowly, the first ones most.
const SETTLE_MS = { always: 3000, never: 900 };
const FIRST_SETTLE_MS = { always: 8000, never: 1500 };
const CARDS_ATTEMPT_MS = 5000;
const CARDS_LIMIT_MS = 30000;

function parseArguments(argv) {
  const [out, ...rest] = argv;
  if (!out || out.includes('=')) throw new Error('usage: node bench/screens.mjs OUT [always never ...] [LABEL=PATH ...]');
  const programs = rest
    .filter((arg) => arg.includes('='))
    .map((arg) => ({ label: arg.slice(0, arg.indexOf('=')), binary: arg.slice(arg.indexOf('=') + 1) }));
  if (programs.length === 0) programs.push({ label: 'nestglow', binary: hostBinary });
  const choices = rest.filter((arg) => !arg.includes('='));
  return { out, programs, choices: choices.length ? choices : ['never', 'always'] };
}

async function pointAt(session, x, y) {
  const move = { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) };
  await session.send('POST', '/actions', {
    actions: [{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [move] }],
  });
}

// Loads the all-cards workspace and waits until every card is drawn. A page that saves its first workspace just
// after the record was written replaces it, so the record is written and the page loaded again until the cards show;
// a start that never shows them is an error, not a picture to compare.
async function showAllCards(session) {
  const deadline = Date.now() + CARDS_LIMIT_MS;
  for (;;) {
    await session.execute('localStorage.setItem(arguments[0], arguments[1]);', [WORKSPACE_KEY, JSON.stringify(allCardsWorkspace())]);
    await session.navigate(await session.currentUrl());
    await waitForInterface(session);
    const tryUntil = Date.now() + CARDS_ATTEMPT_MS;
    let drawn = 0;
    while (Date.now() < tryUntil) {
      drawn = await session.execute('return document.querySelectorAll(".group-layout [data-group-id]").length;');
      if (drawn === ALL_GROUPS.length) return;
      await sleep(200);
    }
    if (Date.now() > deadline) throw new Error(`${drawn} of ${ALL_GROUPS.length} cards drawn`);
  }
}

async function takeStates(choice, { label, binary }, out) {
  process.env.NESTGLOW_HARDWARE_ACCELERATION = choice;
  const harness = await startHostHarness({ binary });
  try {
    const session = await harness.open();
    await showAllCards(session);
    const [width, height] = await session.execute('return [innerWidth, innerHeight];');
    const topBar = await session.execute('return Math.ceil(document.querySelector(".topbar").getBoundingClientRect().bottom);');
    const pointAway = () => pointAt(session, width / 2, height - 4);
    // OpenGL in software may leave the window showing the frame before last until something is drawn again; a
    // small pointer move along the window's bottom edge, where nothing answers to it, brings the last frame.
    const shoot = async (state) => {
      await sleep(SETTLE_MS[choice] ?? SETTLE_MS.always);
      await pointAt(session, width / 2 + 40, height - 4);
      await sleep(SETTLE_MS[choice] ?? SETTLE_MS.always);
      execFileSync('import', ['-display', harness.display, '-window', 'root', path.join(out, `${choice}-${state}-${label}.png`)]);
    };
    await pointAway();
    await sleep(FIRST_SETTLE_MS[choice] ?? FIRST_SETTLE_MS.always);
    await shoot('rest');
    const card = await session.elementRect(await session.findElement('.group-layout [data-group-id="tools"]'));
    await pointAt(session, card.x + card.width / 2, card.y + card.height - 12);
    await shoot('hover');
    // Each state is checked in the page before the screen is taken, so a press that did not land is an error.
    const reach = async (press, css, present = true) => {
      await click(session, press);
      const shown = () => session.execute('return document.querySelector(arguments[0]) !== null;', [css]);
      await waitFor(async () => (await shown()) === present, { message: `${css} ${present ? 'shown' : 'gone'}` });
    };
    await reach('.group-layout [data-group-id="creative"] .group-title-drag', '[data-group-id="creative"].is-selected');
    await pointAway();
    await shoot('selected');
    await reach('.group-layout [data-group-id="social"] .group-more', '[data-group-id="social"].is-menu-open');
    await pointAway();
    await shoot('menu');
    await reach('.group-layout [data-group-id="social"] .group-more', '[data-group-id="social"].is-menu-open', false);
    await reach('.edit-layout-trigger', '.edit-layout-trigger.is-active');
    await pointAway();
    await shoot('panel');
    return topBar;
  } finally {
    await harness.stop();
  }
}

// Pixels differing by more than 2 %, optionally only below a given row.
function differingPixels(a, b, fromRow = 0) {
  const [width, height] = execFileSync('identify', ['-format', '%w %h', a]).toString().split(' ').map(Number);
  const region = fromRow > 0 ? `[${width}x${height - fromRow}+0+${fromRow}]` : '';
  const result = spawnSync('compare', ['-metric', 'AE', '-fuzz', '2%', a + region, b + region, 'null:']);
  const text = result.stderr.toString().trim();
  const count = Number(text.split(' ')[0]);
  if (text === '' || Number.isNaN(count)) throw new Error(`compare failed: ${text}`);
  return Math.round(count);
}

async function main() {
  const { out, programs, choices } = parseArguments(process.argv.slice(2));
  mkdirSync(out, { recursive: true });
  for (const choice of choices) {
    let topBar = 0;
    for (const program of programs) {
      topBar = Math.max(topBar, await takeStates(choice, program, out));
      console.log(`${choice} ${program.label}: ${STATES.length} states taken`);
    }
    const [first, ...others] = programs;
    for (const other of others) {
      for (const state of STATES) {
        const files = [first, other].map(({ label }) => path.join(out, `${choice}-${state}-${label}.png`));
        const whole = differingPixels(...files);
        const below = differingPixels(...files, topBar);
        console.log(`${choice} ${state} ${first.label} → ${other.label}: ${whole} px differ, ${below} px below the top bar`);
      }
    }
  }
}

main().catch((error) => {
  console.error(error.stack ?? error.message);
  process.exit(1);
});
