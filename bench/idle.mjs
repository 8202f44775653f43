// Idle cost of a window left open (run on demand: `node bench/idle.mjs [rounds] [--rest=S] [--idle=S] [--unfocused] [PROGRAM ...]`).
//
// Starts each program (default: build/nestglow and Debian's Chromium in app mode on the very same interface bundle;
// "LABEL=PATH" adds another build of the program, for before-and-after figures) in interleaved rounds, each on its
// own Xvfb display with fresh home folders and motion not reduced. The window has the keyboard focus, as one just
// opened; with --unfocused the focus is taken away from it (as when the user works in another program) before the
// rest. After the window has rested (default 25 s) it measures:
//   - idle CPU: user and system time of all the program's processes over the idle period (default 30 s),
//   - idle memory: PSS of all its processes, and their private pages alone,
//   - screen updates: how many times the screen's pixels changed during 5 s sampled every 100 ms, and how many 32 px
//     tiles changed at all (the companion figure's idle motion keeps a few tiles of the top bar changing).
// Prints every run, the medians per program and, per round, the ratio to Chromium's figure with its median.
import { stat } from 'node:fs/promises';
import { loadavg } from 'node:os';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostBinary } from '../tests/e2e/lib/paths.mjs';
import { xFocus } from '../tests/e2e/lib/x-input.mjs';
import { launch, newProfile, programLabel, serveBundle } from './lib/programs.mjs';
import { cpuSecondsOf, killTree, memoryOf } from './lib/process-tree.mjs';
import { startScreen, tilesChanged } from './lib/screen.mjs';
import { loadAverage } from './lib/stats.mjs';

const SCREEN = { width: 1600, height: 1000 };
const SAMPLE_MS = 100;
const SAMPLE_COUNT = 50;

function parseArguments(argv) {
  const options = { rounds: 5, restSeconds: 25, idleSeconds: 30, unfocused: false, programs: [] };
  for (const argument of argv) {
    if (/^\d+$/.test(argument)) options.rounds = Number(argument);
    else if (argument.startsWith('--rest=')) options.restSeconds = Number(argument.slice(7));
    else if (argument.startsWith('--idle=')) options.idleSeconds = Number(argument.slice(7));
    else if (argument === '--unfocused') options.unfocused = true;
    else if (argument.startsWith('--')) throw new Error(`unknown option ${argument}`);
    else options.programs.push(argument);
  }
  if (options.programs.length === 0) options.programs = ['nestglow', 'chromium'];
  return options;
}

async function screenUpdates(screen) {
  let previous = screen.capture();
  const first = previous;
  let updates = 0;
  const touched = new Set();
  for (let sample = 0; sample < SAMPLE_COUNT; sample += 1) {
    await sleep(SAMPLE_MS);
    const tiles = screen.capture();
    if (tilesChanged(previous, tiles) > 0) updates += 1;
    for (let index = 0; index < tiles.length; index += 1) if (tiles[index] !== first[index]) touched.add(index);
    previous = tiles;
  }
  return { updates, tiles: touched.size };
}

async function runOnce(name, { url, restSeconds, idleSeconds, unfocused }) {
  const profile = await newProfile();
  const screen = await startScreen(SCREEN);
  const child = launch(name, { url, profile, display: screen.display });
  try {
    if (unfocused) {
      await sleep(5000);
      await xFocus(screen.display, 'none');
    }
    await sleep(restSeconds * 1000);
    const load = loadavg()[0];
    const before = cpuSecondsOf(child.pid);
    await sleep(idleSeconds * 1000);
    const idleCpu = cpuSecondsOf(child.pid) - before;
    const memory = memoryOf(child.pid);
    const motion = await screenUpdates(screen);
    return { idleCpu, pss: memory.totalMiB, private: memory.privateMiB, ...motion, load };
  } finally {
    killTree(child.pid);
    await sleep(300);
    await screen.stop();
    await profile.remove();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const FIGURES = [
  ['idleCpu', 'idle CPU', (v) => `${v.toFixed(2)} s`],
  ['pss', 'PSS', (v) => `${v.toFixed(0)} MiB`],
  ['private', 'private', (v) => `${v.toFixed(0)} MiB`],
  ['updates', 'screen updates', (v) => `${v}/${SAMPLE_COUNT}`],
  ['tiles', 'tiles changed', (v) => `${v}`],
];

function describe(result) {
  return FIGURES.map(([key, label, format]) => `${label} ${format(result[key])}`).join(', ') + `, load ${result.load.toFixed(2)}`;
}

function report(results, labels) {
  console.log(`\nmedians (${labels.join(' / ')})`);
  for (const [key, label, format] of FIGURES) {
    const medians = labels.map((name) => median(results.filter((r) => r.label === name).map((r) => r[key])));
    let text = `${label.padEnd(16)}${medians.map((m) => format(m).padStart(12)).join('')}`;
    if (labels.includes('chromium') && key !== 'updates' && key !== 'tiles') {
      const ratios = labels
        .filter((name) => name !== 'chromium')
        .map((name) => {
          const pairs = [...new Set(results.map((r) => r.round))].map((round) => {
            const ours = results.find((r) => r.round === round && r.label === name);
            const theirs = results.find((r) => r.round === round && r.label === 'chromium');
            return ours[key] / theirs[key];
          });
          return `${name} / chromium ${median(pairs).toFixed(3)}×`;
        });
      text += `   ${ratios.join(', ')}`;
    }
    console.log(text);
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  await stat(hostBinary).catch(() => {
    throw new Error(`${hostBinary} is missing: build it first (scripts/setup.sh build)`);
  });
  const server = await serveBundle();
  const results = [];
  if (options.unfocused) console.log('every window without the keyboard focus');
  console.log(`load average at start: ${loadAverage()}`);
  try {
    for (let round = 0; round < options.rounds; round += 1) {
      const shift = round % options.programs.length;
      const order = [...options.programs.slice(shift), ...options.programs.slice(0, shift)];
      for (const name of order) {
        const result = await runOnce(name, { url: server.url, ...options });
        const label = programLabel(name);
        results.push({ label, round, ...result });
        console.log(`round ${round + 1} ${label}: ${describe(result)}`);
      }
    }
  } finally {
    await server.close();
  }
  report(results, options.programs.map(programLabel));
  console.log(`load average at end: ${loadAverage()}`);
}

main().catch((error) => {
  console.error(error.stack ?? error.message);
  process.exit(1);
});
