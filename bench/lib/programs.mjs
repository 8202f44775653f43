// The programs the benchmarks compare: build/nestglow (or another build of it, for before-and-after figures) and
// Debian's Chromium in app mode showing the very same interface bundle (build/interface-dist, served on 127.0.0.1),
// each started on a given X display with fresh temporary home, data, configuration and cache folders.
import { spawn } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { preview } from 'vite';
import { buildDir, hostBinary, repoRoot } from '../../tests/e2e/lib/paths.mjs';
import { freePort } from '../../tests/e2e/lib/processes.mjs';
import { CHROMIUM_PATH } from '../../tests/e2e/lib/chromium.mjs';

export const WINDOW = { width: 1440, height: 900 };

/** Serves build/interface-dist on 127.0.0.1; resolves with its address and a close(). */
export async function serveBundle() {
  const port = await freePort();
  const server = await preview({
    configFile: path.join(repoRoot, 'vite.config.ts'),
    root: path.join(repoRoot, 'interface'),
    logLevel: 'silent',
    build: { outDir: path.join(buildDir, 'interface-dist') },
    preview: { host: '127.0.0.1', port, strictPort: true, open: false },
  });
  return { url: `http://127.0.0.1:${port}/`, close: () => server.close() };
}

/** Fresh home, data, configuration, cache and runtime folders under one temporary folder. */
export async function newProfile() {
  const home = await mkdtemp(path.join(tmpdir(), 'nestglow-bench-home-'));
  const folders = {
    HOME: home,
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    XDG_RUNTIME_DIR: path.join(home, 'runtime'),
  };
  await Promise.all(Object.values(folders).map((folder) => mkdir(folder, { recursive: true, mode: 0o700 })));
  return { home, folders, remove: () => rm(home, { recursive: true, force: true }) };
}

function chromiumArguments({ url, profile }) {
  return [
    `--app=${url}`,
    `--user-data-dir=${path.join(profile.home, 'chromium')}`,
    `--window-position=0,0`,
    `--window-size=${WINDOW.width},${WINDOW.height}`,
    '--no-sandbox',
    '--no-first-run',
    '--no-default-browser-check',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-default-apps',
    '--password-store=basic',
  ];
}

/**
 * The command line of a program by name: "nestglow" (build/nestglow), "chromium", or "LABEL=PATH" for another
 * build of the program (for example a copy of build/nestglow kept from before a change).
 */
export function programCommand(name, { url, profile }) {
  if (name === 'chromium') return [CHROMIUM_PATH, chromiumArguments({ url, profile })];
  if (name === 'nestglow') return [hostBinary, []];
  const at = name.indexOf('=');
  if (at > 0) return [name.slice(at + 1), []];
  throw new Error(`unknown program ${name}`);
}

/** The label a program's figures are printed under. */
export const programLabel = (name) => (name.includes('=') ? name.slice(0, name.indexOf('=')) : name);

/** Starts a program on an X display, in a session of its own (so that all its processes can be found). */
export function launch(name, { url, profile, display, env: extra = {} }) {
  const [command, args] = programCommand(name, { url, profile });
  const env = { ...process.env, ...profile.folders, DISPLAY: display, GDK_BACKEND: 'x11', NO_AT_BRIDGE: '1', ...extra };
  delete env.WAYLAND_DISPLAY;
  delete env.DBUS_SESSION_BUS_ADDRESS;
  return spawn(command, args, { env, stdio: 'ignore', detached: true });
}
