// The real program under test: build/nestglow on a private Xvfb display, driven through WebKitWebDriver.
// Every harness has its own temporary home, data and configuration folders, so the device store lives in a
// folder of the test's own and survives from one start of the program to the next within the harness.
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, readdir, readlink, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { hostBinary, sampleAppData } from './paths.mjs';
import { waitFor } from './processes.mjs';
import { WebDriverSession, startWebDriver } from './webdriver.mjs';
import { startWindowManager } from './window-manager.mjs';
import { startXvfb } from './xvfb.mjs';

function capabilities(binary) {
  return { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } };
}

/**
 * `runtimePort` points the program's local model runtime requests at a test runtime on 127.0.0.1; `binary` starts
 * another program file than build/nestglow; `screen` sets the display's size; `windowManager` runs a window manager
 * on the display (maximize and full screen need one); `env` adds to the program's environment.
 */
export async function startHostHarness({
  appData = sampleAppData,
  runtimePort,
  binary = hostBinary,
  screen,
  windowManager = false,
  env: extraEnv = {},
} = {}) {
  const home = await mkdtemp(path.join(tmpdir(), 'nestglow-e2e-'));
  const folders = {
    home,
    dataHome: path.join(home, 'data'),
    configHome: path.join(home, 'config'),
    runtimeDir: path.join(home, 'runtime'),
  };
  // Where the program saves downloads while the desktop names no download folder (made by the program).
  const downloads = path.join(home, 'Downloads');
  await Promise.all(Object.values(folders).map((folder) => mkdir(folder, { recursive: true, mode: 0o700 })));

  const stops = [];
  const sessions = new Set();
  const stopAll = async () => {
    for (const session of sessions) await session.delete().catch(() => {});
    sessions.clear();
    for (const stop of stops.reverse()) await stop().catch(() => {});
    await rm(home, { recursive: true, force: true });
  };

  try {
    const xvfb = await startXvfb(screen);
    stops.push(xvfb.stop);
    const env = {
      ...process.env,
      DISPLAY: xvfb.display,
      HOME: folders.home,
      XDG_DATA_HOME: folders.dataHome,
      XDG_CONFIG_HOME: folders.configHome,
      XDG_RUNTIME_DIR: folders.runtimeDir,
      APPDATA: appData,
      GDK_BACKEND: 'x11',
      NO_AT_BRIDGE: '1',
      ...(runtimePort === undefined ? {} : { NESTGLOW_RUNTIME_PORT: String(runtimePort) }),
      ...extraEnv,
    };
    delete env.WAYLAND_DISPLAY;
    delete env.DBUS_SESSION_BUS_ADDRESS;
    if (windowManager) stops.push((await startWindowManager(xvfb.display, env)).stop);
    let driver = await startWebDriver({ env });
    stops.push(driver.stop);

    let current = null;
    const harness = {
      /** The harness's temporary home, data and configuration folders, and the download folder in the home. */
      folders: { ...folders, downloads },

      /** The X display the program runs on. */
      display: xvfb.display,

      /**
       * The running program, started when there is none or when the last one has gone (so one crash does not
       * take the tests after it down with it).
       */
      async current() {
        const alive = current && (await current.execute('return true;').catch(() => false));
        if (!alive) {
          if (current) sessions.delete(current);
          current = await harness.open();
        }
        return current;
      },

      /**
       * Starts the program and waits until the interface has drawn itself into #root. A start that WebKitWebDriver
       * never answers is reported with what was running at the time and tried once more with a new driver.
       */
      async open() {
        const startFailed = (error) => new Error(`${binary} could not be started: ${error.message}\n${driver.output()}`);
        let session;
        try {
          session = await WebDriverSession.create(driver.url, capabilities(binary));
        } catch (error) {
          if (error.error !== 'no answer') throw startFailed(error);
          console.error(`${startFailed(error).message}\n${await describeProcesses(home)}\ntrying once more with a new driver`);
          await driver.stop();
          driver = await startWebDriver({ env });
          stops.push(driver.stop);
          session = await WebDriverSession.create(driver.url, capabilities(binary)).catch((again) => {
            throw startFailed(again);
          });
        }
        sessions.add(session);
        await waitForInterface(session);
        return session;
      },

      /** The environment every program the harness starts inherits. */
      env,

      /** Process ids of the copies of the program running with this harness's home. */
      programProcesses: () => programProcesses(binary, folders.home),

      /**
       * Drives a copy of the program that was not started through the harness (one that restarted itself) and
       * that listens for automation at `target` ("address:port", its WEBKIT_INSPECTOR_SERVER).
       */
      async attach(target) {
        const attached = await startWebDriver({ env, target });
        stops.push(attached.stop);
        const session = await WebDriverSession.create(attached.url, { alwaysMatch: {} }).catch((error) => {
          throw new Error(`the program at ${target} could not be driven: ${error.message}\n${attached.output()}`);
        });
        sessions.add(session);
        await waitForInterface(session);
        return session;
      },

      /** Drops a session whose program has already ended. */
      async forget(session) {
        sessions.delete(session);
        await session.delete().catch(() => {});
      },

      /** Ends the program of `session`. */
      async close(session) {
        sessions.delete(session);
        await session.delete();
      },

      stop: stopAll,
    };
    return harness;
  } catch (error) {
    await stopAll();
    throw error;
  }
}

/** The processes running with the harness's home: the driver, the program and its helpers. */
async function processesOfHome(home) {
  const found = [];
  for (const entry of await readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const environment = (await readFile(`/proc/${entry}/environ`, 'utf8')).split('\0');
      if (environment.includes(`HOME=${home}`)) found.push({ pid: Number(entry), exe: await readlink(`/proc/${entry}/exe`), environment });
    } catch {
      // Gone, or not ours to read.
    }
  }
  return found;
}

async function programProcesses(binary, home) {
  return (await processesOfHome(home)).filter(({ exe }) => exe === binary).map(({ pid }) => pid);
}

/**
 * The harness's processes with their state, kernel wait channel and automation address, and the TCP sockets they
 * hold: what a start that hangs was waiting on.
 */
async function describeProcesses(home) {
  const processes = await processesOfHome(home);
  const lines = await Promise.all(
    processes.map(async ({ pid, exe, environment }) => {
      const stat = await readFile(`/proc/${pid}/stat`, 'utf8').catch(() => ') ?');
      const state = stat.slice(stat.lastIndexOf(')') + 2).split(' ')[0];
      const wchan = await readFile(`/proc/${pid}/wchan`, 'utf8').catch(() => '?');
      const inspector = environment.find((variable) => variable.startsWith('WEBKIT_INSPECTOR_SERVER=')) ?? '';
      return `${pid} ${state} ${wchan} ${path.basename(exe)} ${inspector}`;
    }),
  );
  const sockets = await new Promise((resolve) => {
    execFile('ss', ['-tanpH'], (error, stdout) => resolve(error ? `ss: ${error.message}` : stdout));
  });
  const ours = sockets.split('\n').filter((line) => processes.some(({ pid }) => line.includes(`pid=${pid},`)));
  return ['processes of this run:', ...lines, 'their TCP sockets:', ...ours].join('\n');
}

export function waitForInterface(session) {
  return waitFor(
    () => session.execute('return document.readyState === "complete" && document.querySelector("#root")?.childElementCount > 0;'),
    { message: 'the interface to draw into #root', timeoutMs: 20000, intervalMs: 100 },
  );
}

/**
 * Sends a native request through the page's host bridge. Resolves with { ok: true, value } or
 * { ok: false, message } (the bridge's rejection).
 */
export function invoke(session, name, args = {}) {
  return session.executeAsync(
    `const [name, args, done] = arguments;
     if (!window.__NESTGLOW__) { done({ ok: false, message: 'no host bridge in this page' }); return; }
     window.__NESTGLOW__.invoke(name, args).then(
       (value) => done({ ok: true, value: value === undefined ? null : value }),
       (error) => done({ ok: false, message: String(error && error.message !== undefined ? error.message : error) }),
     );`,
    [name, args],
  );
}

/**
 * Chooses the file at `filePath` in the page's file input matching `css` (also a hidden one), as the user would
 * through the file chooser; the input then fires its change event.
 */
export async function chooseFile(session, css, filePath) {
  await session.sendKeys(await session.findElement(css), filePath);
}

/** The plain files in `folder` (not its folders), as file name → text; empty when the folder does not exist. */
export async function filesIn(folder) {
  const entries = await readdir(folder, { withFileTypes: true }).catch((error) => {
    if (error.code === 'ENOENT') return [];
    throw error;
  });
  const names = entries.filter((entry) => entry.isFile()).map((entry) => entry.name);
  const files = await Promise.all(names.sort().map(async (name) => [name, await readFile(path.join(folder, name), 'utf8')]));
  return Object.fromEntries(files);
}
