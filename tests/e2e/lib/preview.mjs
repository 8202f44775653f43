// The browser preview for the tests: the interface is built into its own folder (rebuilt when any interface
// source is newer than the build) and served by Vite's preview server on 127.0.0.1 at a free port.
import { readdir, stat } from 'node:fs/promises';
import path from 'node:path';
import { build, preview } from 'vite';
import { buildDir, repoRoot } from './paths.mjs';
import { freePort } from './processes.mjs';

const configFile = path.join(repoRoot, 'vite.config.ts');
const root = path.join(repoRoot, 'interface');
const outDir = path.join(buildDir, 'e2e-preview-dist');

async function newestChange(paths) {
  let newest = 0;
  for (const entry of paths) {
    const info = await stat(entry).catch(() => null);
    if (!info) continue;
    if (info.isDirectory()) {
      const children = await readdir(entry);
      newest = Math.max(newest, await newestChange(children.map((name) => path.join(entry, name))));
    } else {
      newest = Math.max(newest, info.mtimeMs);
    }
  }
  return newest;
}

export async function ensurePreviewBuild() {
  const built = await stat(path.join(outDir, 'index.html')).catch(() => null);
  const sources = await newestChange([root, configFile, path.join(repoRoot, 'package-lock.json')]);
  if (built && built.mtimeMs >= sources) return;
  await build({
    configFile,
    root,
    logLevel: 'warn',
    build: { outDir, emptyOutDir: true },
  });
}

/** Starts the preview server; returns its address (ending in "/") and a close function. */
export async function startPreview() {
  await ensurePreviewBuild();
  const port = await freePort();
  const server = await preview({
    configFile,
    root,
    logLevel: 'silent',
    build: { outDir },
    preview: { host: '127.0.0.1', port, strictPort: true, open: false },
  });
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => server.close(),
  };
}
