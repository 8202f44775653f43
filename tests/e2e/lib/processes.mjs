// Helper processes of the tests (Xvfb, WebKitWebDriver, ...). Each is started in its own process group so that
// stopping it also stops what it started; whatever is still running when the test process ends is killed.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';

const running = new Set();

function signalGroup(child, signal) {
  try {
    process.kill(-child.pid, signal);
  } catch {
    // The group is already gone.
  }
}

function killAll() {
  for (const child of running) signalGroup(child, 'SIGKILL');
}

process.once('exit', killAll);
for (const [signal, number] of [
  ['SIGINT', 2],
  ['SIGTERM', 15],
  ['SIGHUP', 1],
]) {
  process.once(signal, () => {
    killAll();
    process.exit(128 + number);
  });
}

/** Starts a helper process in a new process group; its output is kept for error messages. */
export function startProcess(command, args, { env = process.env, extraFds = 0 } = {}) {
  const stdio = ['ignore', 'pipe', 'pipe', ...Array(extraFds).fill('pipe')];
  const child = spawn(command, args, { env, stdio, detached: true });
  const output = [];
  const keep = (chunk) => {
    output.push(chunk.toString());
    if (output.length > 200) output.shift();
  };
  child.stdout.on('data', keep);
  child.stderr.on('data', keep);
  child.output = () => output.join('');
  child.exited = once(child, 'exit').then(([code, signal]) => ({ code, signal }));
  running.add(child);
  child.exited.then(() => running.delete(child));
  child.once('error', (error) => output.push(`could not start ${command}: ${error.message}\n`));
  return child;
}

/** Stops a helper process group: SIGTERM, then SIGKILL if it is still there after graceMs. */
export async function stopProcess(child, graceMs = 3000) {
  if (!running.has(child)) return;
  signalGroup(child, 'SIGTERM');
  const stopped = await Promise.race([child.exited.then(() => true), sleep(graceMs).then(() => false)]);
  if (!stopped) {
    signalGroup(child, 'SIGKILL');
    await child.exited;
  }
}

/** A TCP port on 127.0.0.1 that is free at this moment. */
export async function freePort() {
  const server = createServer();
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  await once(server, 'close');
  return port;
}

/**
 * Polls `probe` until it returns a truthy value and returns that value. Errors thrown by the probe count as
 * "not yet". Throws with `message` and the last value or error once `timeoutMs` has passed.
 */
export async function waitFor(probe, { timeoutMs = 10000, intervalMs = 50, message = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      last = await probe();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > deadline) {
      const detail = last instanceof Error ? last.message : JSON.stringify(last);
      throw new Error(`Timed out waiting for ${message} (last: ${detail})`);
    }
    await sleep(intervalMs);
  }
}
