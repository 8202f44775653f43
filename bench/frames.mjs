// Frame interval of the real window during a card drag (run on demand:
// `node bench/frames.mjs [always never ...] [--rounds=N] [LABEL=PATH ...]`).
//
// For each hardware-acceleration choice (NESTGLOW_HARDWARE_ACCELERATION; default: always and never) starts the
// program (build/nestglow, or each LABEL=PATH given, one after the other in every round, default one round) with
// --automation on its own Xvfb display through WebKitWebDriver, shows all twelve cards, drags the first card across
// the board with the magnet on (WebDriver pointer actions, one move every 8 ms) and reports the intervals between
// animation frames of the page during the drag and the time spent handling each pointer move, per round and over
// all rounds.
import { startHostHarness, waitForInterface } from '../tests/e2e/lib/host.mjs';
import { hostBinary } from '../tests/e2e/lib/paths.mjs';
import { WORKSPACE_KEY } from '../tests/e2e/lib/workspace.mjs';
import { ALL_GROUPS, allCardsWorkspace } from './lib/all-cards.mjs';
import { line, stats } from './lib/stats.mjs';

const MOVES = 120;
const MOVE_INTERVAL_MS = 8;
const DRAG = { dx: 880, dy: 320 };
const DRAGGED = 'focus';
const args = process.argv.slice(2);
const roundsArg = args.find((arg) => arg.startsWith('--rounds='));
const ROUNDS = roundsArg ? Number(roundsArg.slice('--rounds='.length)) : 1;
const programArgs = args.filter((arg) => arg.includes('='));
const PROGRAMS = programArgs
  .filter((arg) => !arg.startsWith('--'))
  .map((arg) => {
    const at = arg.indexOf('=');
    return { label: arg.slice(0, at), binary: arg.slice(at + 1) };
  });
if (PROGRAMS.length === 0) PROGRAMS.push({ label: 'build/nestglow', binary: hostBinary });
const choiceArgs = args.filter((arg) => !arg.includes('='));
const CHOICES = choiceArgs.length ? choiceArgs : ['always', 'never'];

// Runs in the page: records every animation frame and the handling time of every pointer move until stopped.
const START_RECORDING = `
  const bench = { recording: true, frames: [], handling: [] };
  window.__bench = bench;
  let movedAt = null;
  window.addEventListener('pointermove', () => { movedAt = performance.now(); }, true);
  window.addEventListener('pointermove', () => {
    if (bench.recording && movedAt !== null) bench.handling.push(performance.now() - movedAt);
  });
  const frame = (time) => {
    if (!bench.recording) return;
    bench.frames.push(time);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
`;
const STOP_RECORDING = `
  window.__bench.recording = false;
  return { frames: window.__bench.frames, handling: window.__bench.handling };
`;

async function measure(choice, { label, binary }) {
  process.env.NESTGLOW_HARDWARE_ACCELERATION = choice;
  const harness = await startHostHarness({ binary });
  try {
    const session = await harness.open();
    await session.execute('localStorage.setItem(arguments[0], arguments[1]);', [WORKSPACE_KEY, JSON.stringify(allCardsWorkspace())]);
    await session.navigate(await session.currentUrl());
    await waitForInterface(session);
    const shown = await session.execute('return document.querySelectorAll(".group-layout [data-group-id]").length;');
    if (shown !== ALL_GROUPS.length) throw new Error(`expected ${ALL_GROUPS.length} cards on the board, found ${shown}`);
    const grip = await session.elementRect(await session.findElement(`.group-layout [data-group-id="${DRAGGED}"] .group-title-drag`));
    await session.execute(START_RECORDING);
    await session.dragBy({ x: grip.x + grip.width / 2, y: grip.y + grip.height / 2 }, DRAG, { steps: MOVES, stepMs: MOVE_INTERVAL_MS });
    const { frames, handling } = await session.execute(STOP_RECORDING);
    const intervals = frames.slice(1).map((time, index) => time - frames[index]);
    console.log(`${label}, NESTGLOW_HARDWARE_ACCELERATION=${choice}: ${shown} cards, ${MOVES} pointer moves`);
    console.log(line('  frame interval during the drag', stats(intervals)));
    console.log(line('  pointer move handling', stats(handling)));
    return { intervals, handling };
  } finally {
    await harness.stop();
  }
}

async function main() {
  for (const choice of CHOICES) {
    const all = new Map(PROGRAMS.map(({ label }) => [label, { intervals: [], handling: [] }]));
    for (let round = 1; round <= ROUNDS; round += 1) {
      if (ROUNDS > 1) console.log(`round ${round} of ${ROUNDS}`);
      for (const program of PROGRAMS) {
        const { intervals, handling } = await measure(choice, program);
        all.get(program.label).intervals.push(...intervals);
        all.get(program.label).handling.push(...handling);
      }
    }
    if (ROUNDS === 1 && PROGRAMS.length === 1) continue;
    console.log(`all rounds, NESTGLOW_HARDWARE_ACCELERATION=${choice}:`);
    for (const [label, { intervals, handling }] of all) {
      console.log(line(`  ${label}: frame interval`, stats(intervals)));
      console.log(line(`  ${label}: pointer move handling`, stats(handling)));
    }
  }
}

main().catch((error) => {
  console.error(`bench/frames: ${error.message}`);
  process.exitCode = 1;
});
