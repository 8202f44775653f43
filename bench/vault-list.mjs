// The vault list's way through the bridge (run on demand: `node bench/vault-list.mjs [rounds] [LABEL=PATH ...]`).
//
// Starts build/nestglow (and any other builds of the program named as LABEL=PATH, for before-and-after figures)
// --automation through WebKitWebDriver with APPDATA pointing at a registry of 10,000 vaults
// (the shape of bench/vaults.cpp's), then in interleaved rounds times in the page:
//   - request to answer: `discover_obsidian_vaults` through window.__NESTGLOW__.invoke, from the call until the
//     promise resolves with the list (the host reading the file, serialising the answer, the bridge carrying it and
//     the page parsing it),
//   - parsing alone: JSON.parse of a text of the answer's size and shape in the page,
//   - the list drawn: from the press on "Find My Vaults" in the Obsidian Connector until its list holds every vault
//     and a frame has been drawn, in two parts: the page's script work from the answer to the list in the page
//     (the time the page's main thread was held, seen by a timer that stops running meanwhile), and the layout
//     that follows,
//   - typing beside the list: one keystroke in the "Known Vaults" field to the next frame, with the list shown.
// The programs take turns, one round each. Prints median, 95th percentile and maximum of each.
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startHostHarness } from '../tests/e2e/lib/host.mjs';
import { hostBinary } from '../tests/e2e/lib/paths.mjs';
import { waitFor } from '../tests/e2e/lib/processes.mjs';
import { line, loadAverage, stats } from './lib/stats.mjs';

const VAULTS = 10000;

function registryText() {
  const vaults = {};
  for (let i = 0; i < VAULTS; i += 1) {
    const id = BigInt.asUintN(64, 0x9e3779b97f4a7c15n * BigInt(i + 1))
      .toString(16)
      .padStart(16, '0');
    vaults[id] = {
      path: `C:\\Users\\mira\\Documents\\Vault ${String((i * 7919) % VAULTS).padStart(5, '0')}`,
      ts: 1700000000000 + i * 1000,
      ...(i % 97 === 0 ? { open: true } : {}),
    };
  }
  return JSON.stringify({ vaults, frame: 'hidden', updateDisabled: false });
}

const TIME_REQUEST = `
  const done = arguments[arguments.length - 1];
  const start = performance.now();
  window.__NESTGLOW__.invoke('discover_obsidian_vaults').then(
    (list) => done({ ms: performance.now() - start, count: list.length }),
    (error) => done({ error: String(error) }),
  );
`;

const TIME_PARSE = `
  const list = [];
  for (let i = 0; i < ${VAULTS}; i += 1) list.push({ id: i.toString(16).padStart(16, '0'), name: 'Vault ' + String(i).padStart(5, '0') });
  const text = JSON.stringify({ ok: true, value: list });
  const start = performance.now();
  JSON.parse(text);
  return performance.now() - start;
`;

// Presses Find My Vaults and resolves once the list holds every vault and the next frame has been drawn. A timer
// ticking while the page waits for the answer shows when the page's script work began (the last tick before the
// list appeared); an observer sees the list as soon as it is in the page, before its layout.
const TIME_LIST = `
  const done = arguments[arguments.length - 1];
  const button = document.querySelector('.obsidian-vault-discovery button');
  const start = performance.now();
  let lastTick = start;
  const tick = () => {
    lastTick = performance.now();
    if (!document.querySelector('.obsidian-found-vaults')) setTimeout(tick, 0);
  };
  const observer = new MutationObserver(() => {
    const list = document.querySelector('.obsidian-found-vaults');
    if (!list || list.options.length < ${VAULTS}) return;
    observer.disconnect();
    const inPage = performance.now();
    document.body.offsetHeight;
    const laidOut = performance.now();
    requestAnimationFrame(() =>
      done({ total: performance.now() - start, script: inPage - lastTick, layout: laidOut - inPage }),
    );
  });
  observer.observe(document.body, { childList: true, subtree: true });
  button.click();
  tick();
`;

// One keystroke in the Known Vaults field (set as typing sets it, so the page's input handling runs) to the next
// frame.
const TIME_TYPING = `
  const done = arguments[arguments.length - 1];
  const input = document.querySelector('.obsidian-panel input[list="obsidian-vault-options"]');
  const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set;
  const start = performance.now();
  setValue.call(input, input.value + 'x');
  input.dispatchEvent(new Event('input', { bubbles: true }));
  requestAnimationFrame(() => done(performance.now() - start));
`;

async function openConnector(session) {
  const opener = '.group-layout [data-group-id="connectors"] .desktop-item[title^="Click To Open Connector"]';
  await waitFor(() => session.execute(`return document.querySelector('${opener}') !== null;`), { message: 'the interface' });
  await session.send('POST', `/element/${await session.findElement(opener)}/click`, {});
  await waitFor(() => session.execute('return document.querySelector(".obsidian-panel") !== null;'), { message: 'the connector' });
}

// One round: a request timed on its own, parsing alone, the list drawn after a fresh start of the page, and three
// keystrokes beside it.
async function measureRound(session) {
  const answer = await session.executeAsync(TIME_REQUEST);
  if (answer.error || answer.count !== VAULTS) throw new Error(`unexpected answer ${JSON.stringify(answer)}`);
  const parse = await session.execute(TIME_PARSE);
  await session.navigate(await session.currentUrl());
  await openConnector(session);
  const list = await session.executeAsync(TIME_LIST);
  const typing = [];
  for (let key = 0; key < 3; key += 1) typing.push(await session.executeAsync(TIME_TYPING));
  return { request: answer.ms, parse, list, typing };
}

async function main() {
  const args = process.argv.slice(2);
  const rounds = Number(args.find((arg) => /^\d+$/.test(arg)) ?? 9);
  const programs = [['nestglow', hostBinary], ...args.filter((arg) => arg.includes('=')).map((arg) => arg.split('='))];
  const appData = await mkdtemp(path.join(tmpdir(), 'nestglow-bench-appdata-'));
  await mkdir(path.join(appData, 'obsidian'));
  await writeFile(path.join(appData, 'obsidian', 'obsidian.json'), registryText());
  const running = [];
  try {
    for (const [label, binary] of programs) {
      const harness = await startHostHarness({ appData, binary });
      running.push({ label, harness, session: await harness.open(), results: [] });
    }
    for (const { session } of running) await openConnector(session);
    console.log(`load average at start: ${loadAverage()}`);
    for (let round = 0; round < rounds; round += 1) {
      for (const program of running) program.results.push(await measureRound(program.session));
    }
    console.log(`${VAULTS} vaults, ${rounds} rounds`);
    for (const { label, results } of running) {
      console.log(label);
      console.log(line('  request to answer in the page', stats(results.map((r) => r.request))));
      console.log(line('    of which parsing the answer', stats(results.map((r) => r.parse))));
      console.log(line('  press to list drawn', stats(results.map((r) => r.list.total))));
      console.log(line("    of which the page's script work", stats(results.map((r) => r.list.script))));
      console.log(line('    of which the layout', stats(results.map((r) => r.list.layout))));
      console.log(line('  keystroke beside the list', stats(results.flatMap((r) => r.typing))));
    }
    console.log(`load average at end: ${loadAverage()}`);
  } finally {
    for (const { harness } of running) await harness.stop();
    await rm(appData, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`bench/vault-list: ${error.stack ?? error.message}`);
  process.exitCode = 1;
});
