// Debian's Chromium, driven by playwright-core, for the browser-preview tests and the benchmarks.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const CHROMIUM_PATH = '/usr/bin/chromium';

/** Test stand-ins for desktop programs the browser asks about; see bin/xdg-settings. */
const DESKTOP_STAND_INS = fileURLToPath(new URL('./bin', import.meta.url));

export function launchChromium() {
  return chromium.launch({
    executablePath: CHROMIUM_PATH,
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
    env: { ...process.env, PATH: `${DESKTOP_STAND_INS}${path.delimiter}${process.env.PATH}` },
  });
}
