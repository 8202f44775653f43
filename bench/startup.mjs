// Start-up benchmark (run on demand: `node bench/startup.mjs [rounds] [--idle=SECONDS] [PROGRAM ...]`).
//
// Starts each program (default: build/nestglow and Debian's Chromium in app mode on the very same interface bundle,
// build/interface-dist served on 127.0.0.1; "LABEL=PATH" adds another build of the program, for before-and-after
// figures) one after the other in interleaved rounds, the order turning by one program each round, each on its own Xvfb display of the same size,
// each with fresh temporary home, data, configuration and cache folders. Every round runs both programs with a cold
// cache (fresh folders), then again with a warm one (the folders of the cold start kept). For every start it
// measures, from the moment the process is spawned:
//   - window mapped: the first top-level window mapped on the display,
//   - first pixels: the first screen capture that differs from the empty display,
//   - cards drawn: the screen's pixels settled: from this capture on, the screen stays within a few tiles of its
//     final picture (a pulsing status dot and Moxi in the top bar may go on moving) and that picture holds real content,
// and once settled (warm starts only for the CPU figure):
//   - idle memory: PSS of all the program's processes, and their private pages alone (unlike PSS, this does not
//     drop while other programs on the machine share the same libraries),
//   - idle CPU: CPU time of all its processes over the idle period.
// Prints the medians per program and cache state and, when Chromium is among the programs, the median over the rounds
// of each program's ratio to Chromium's figure in the same round.
import { spawn } from 'node:child_process';
import { stat } from 'node:fs/promises';
import { createInterface } from 'node:readline';
import { setTimeout as sleep } from 'node:timers/promises';
import { hostBinary } from '../tests/e2e/lib/paths.mjs';
import { launch, newProfile, programLabel, serveBundle } from './lib/programs.mjs';
import { cpuSecondsOf, killTree, memoryOf } from './lib/process-tree.mjs';
import { distinctTiles, startScreen, tilesChanged } from './lib/screen.mjs';
import { loadAverage } from './lib/stats.mjs';

const SCREEN = { width: 1600, height: 1000 };
const CAPTURE_INTERVAL_MS = 50;
const SETTLED_FOR_MS = 3000; // the screen must hold still this long to count as settled
const SETTLE_TOLERANCE_TILES = 12; // small animations (a pulsing dot, Moxi moving in the top bar) may go on
const CONTENT_TILES = 150; // a settled picture with fewer different tiles is an empty window
const START_LIMIT_MS = 60000;
const MEMORY_DELAY_MS = 2000;

function parseArguments(argv) {
  const options = { rounds: 5, idleSeconds: 30, programs: [] };
  for (const argument of argv) {
    if (/^\d+$/.test(argument)) options.rounds = Number(argument);
    else if (argument.startsWith('--idle=')) options.idleSeconds = Number(argument.slice(7));
    else if (argument.startsWith('--')) throw new Error(`unknown option ${argument}`);
    else options.programs.push(argument);
  }
  if (options.programs.length === 0) options.programs = ['nestglow', 'chromium'];
  return options;
}

// Resolves with the time of the first top-level window mapped on the display (an X client listening to the root's
// substructure events).
function watchMapping(display, startedAt) {
  const child = spawn('stdbuf', ['-oL', 'xev', '-display', display, '-root', '-event', 'substructure'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  let mappedAt = null;
  let pending = false;
  createInterface({ input: child.stdout }).on('line', (line) => {
    if (line.startsWith('MapNotify event')) pending = true;
    else if (pending && /override NO/.test(line)) {
      mappedAt ??= performance.now() - startedAt.value;
      pending = false;
    } else if (pending && /override YES/.test(line)) pending = false;
  });
  return { mappedAt: () => mappedAt, stop: () => child.kill('SIGKILL') };
}

async function waitForXev() {
  // xev needs a moment to select its events before the program starts.
  await sleep(300);
}

// Captures the screen until it has settled; returns the times of first pixels and of the settled picture.
async function watchScreen(screen, startedAt) {
  const empty = screen.capture();
  const frames = [];
  let firstPixels = null;
  for (;;) {
    const at = performance.now() - startedAt.value;
    const tiles = screen.capture();
    frames.push({ at, tiles });
    if (firstPixels === null && tilesChanged(empty, tiles) > 0) firstPixels = at;
    const last = frames.at(-1);
    const held = frames.filter((frame) => frame.at >= at - SETTLED_FOR_MS);
    const steady =
      firstPixels !== null &&
      at - firstPixels >= SETTLED_FOR_MS &&
      held.every((frame) => tilesChanged(frame.tiles, last.tiles) <= SETTLE_TOLERANCE_TILES);
    if (steady && distinctTiles(last.tiles) >= CONTENT_TILES) {
      let index = frames.length - 1;
      while (index > 0 && tilesChanged(frames[index - 1].tiles, last.tiles) <= SETTLE_TOLERANCE_TILES) index -= 1;
      return { firstPixels, drawn: frames[index].at, contentTiles: distinctTiles(last.tiles) };
    }
    if (at > START_LIMIT_MS) throw new Error('the screen did not settle');
    await sleep(CAPTURE_INTERVAL_MS);
  }
}

async function runOnce({ name, url, profile, idleSeconds }) {
  const screen = await startScreen(SCREEN);
  const startedAt = { value: performance.now() };
  const mapping = watchMapping(screen.display, startedAt);
  await waitForXev();
  startedAt.value = performance.now();
  const child = launch(name, { url, profile, display: screen.display });
  try {
    const { firstPixels, drawn, contentTiles } = await watchScreen(screen, startedAt);
    const mapped = mapping.mappedAt();
    await sleep(MEMORY_DELAY_MS);
    const memory = memoryOf(child.pid);
    let idleCpu = null;
    if (idleSeconds > 0) {
      const before = cpuSecondsOf(child.pid);
      await sleep(idleSeconds * 1000);
      idleCpu = cpuSecondsOf(child.pid) - before;
    }
    return {
      mapped,
      firstPixels,
      drawn,
      contentTiles,
      pss: memory.totalMiB,
      private: memory.privateMiB,
      pssByName: memory.byName,
      idleCpu,
    };
  } finally {
    mapping.stop();
    killTree(child.pid);
    await sleep(300);
    await screen.stop();
  }
}

function median(values) {
  const sorted = values.filter((value) => value !== null && value !== undefined).sort((a, b) => a - b);
  if (sorted.length === 0) return null;
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const FIGURES = [
  ['mapped', 'window mapped', 'ms'],
  ['firstPixels', 'first pixels', 'ms'],
  ['drawn', 'cards drawn', 'ms'],
  ['pss', 'idle memory (PSS)', 'MiB'],
  ['private', 'idle private memory', 'MiB'],
  ['idleCpu', 'idle CPU', 's'],
];

function format(value, unit) {
  if (value === null) return '—';
  if (unit === 'ms') return `${Math.round(value)} ms`;
  if (unit === 'MiB') return `${value.toFixed(0)} MiB`;
  return `${value.toFixed(2)} s`;
}

// The median over the rounds of a program's figure divided by Chromium's in the same round and cache state.
function ratioToChromium(results, label, cache, key) {
  const ratios = [...new Set(results.map((r) => r.round))].map((round) => {
    const find = (name) => results.find((r) => r.round === round && r.cache === cache && r.label === name)?.[key];
    const ours = find(label);
    const theirs = find('chromium');
    return ours === null || ours === undefined || !theirs ? null : ours / theirs;
  });
  return median(ratios);
}

function report(results, labels, idleSeconds) {
  const compared = labels.includes('chromium') ? labels.filter((label) => label !== 'chromium') : [];
  for (const cache of ['cold', 'warm']) {
    console.log(`\n${cache} cache`);
    const ratioHeads = compared.map((label) => `${label}/chromium`.padStart(20));
    console.log(['figure'.padEnd(24), ...labels.map((label) => label.padStart(12)), ...ratioHeads].join(''));
    for (const [key, label, unit] of FIGURES) {
      const medians = labels.map((name) => median(results.filter((r) => r.label === name && r.cache === cache).map((r) => r[key])));
      const ratios = compared.map((name) => {
        const ratio = ratioToChromium(results, name, cache, key);
        return (ratio === null ? '' : `${ratio.toFixed(2)}×`).padStart(20);
      });
      const text = key === 'idleCpu' ? `${label} (${idleSeconds} s)` : label;
      console.log([text.padEnd(24), ...medians.map((m) => format(m, unit).padStart(12)), ...ratios].join(''));
    }
  }
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  await stat(hostBinary).catch(() => {
    throw new Error(`${hostBinary} is missing: build it first (scripts/setup.sh build)`);
  });
  const server = await serveBundle();
  const results = [];
  console.log(`load average at start: ${loadAverage()}`);
  try {
    for (let round = 0; round < options.rounds; round += 1) {
      // Turn the order each round, so no program always starts on a machine another has just warmed.
      const shift = round % options.programs.length;
      const order = [...options.programs.slice(shift), ...options.programs.slice(0, shift)];
      const profiles = new Map(await Promise.all(order.map(async (name) => [name, await newProfile()])));
      try {
        for (const cache of ['cold', 'warm']) {
          for (const name of order) {
            const idleSeconds = cache === 'warm' ? options.idleSeconds : 0;
            const result = await runOnce({ name, url: server.url, profile: profiles.get(name), idleSeconds });
            const label = programLabel(name);
            results.push({ label, cache, round, ...result });
            const parts = FIGURES.map(([key, figure, unit]) => `${figure} ${format(result[key], unit)}`);
            console.log(`round ${round + 1} ${cache} ${label}: ${parts.join(', ')}`);
          }
        }
      } finally {
        await Promise.all([...profiles.values()].map((profile) => profile.remove()));
      }
    }
  } finally {
    await server.close();
  }
  const labels = options.programs.map(programLabel);
  report(results, labels, options.idleSeconds);
  for (const label of labels) {
    const parts = Object.entries(results.filter((r) => r.label === label).at(-1)?.pssByName ?? {})
      .sort((a, b) => b[1] - a[1])
      .map(([process, mib]) => `${process} ${mib.toFixed(0)}`);
    console.log(`\n${label} PSS by process (MiB, last start): ${parts.join(', ')}`);
  }
  console.log(`load average at end: ${loadAverage()}`);
}

main().catch((error) => {
  console.error(error.stack ?? error.message);
  process.exit(1);
});
