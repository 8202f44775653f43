// A window manager on a test display, for the tests that need the window states only a window manager carries
// out (maximized, full screen). Openbox runs with its built-in settings and the given home, so no user
// configuration reaches it.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { startProcess, stopProcess, waitFor } from './processes.mjs';

const run = promisify(execFile);

/** Starts Openbox on `display` and waits until it has announced itself on the root window. */
export async function startWindowManager(display, env) {
  const child = startProcess('openbox', ['--sm-disable'], { env: { ...env, DISPLAY: display } });
  const announced = async () => {
    const { stdout } = await run('xprop', ['-display', display, '-root', '_NET_SUPPORTING_WM_CHECK']);
    return stdout.includes('window id');
  };
  await Promise.race([
    waitFor(announced, { message: 'the window manager to start', timeoutMs: 10000, intervalMs: 100 }),
    child.exited.then(({ code, signal }) => {
      throw new Error(`openbox ended before it was ready (${code ?? signal}): ${child.output()}`);
    }),
  ]);
  return { stop: () => stopProcess(child) };
}
