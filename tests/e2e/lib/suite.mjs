// The shared set-up of a preview test file: one preview server and one Chromium for the whole file, and the
// known desktop-1 layout most tests seed the device store with.
import { after, before } from 'node:test';
import { launchChromium } from './chromium.mjs';
import { startPreview } from './preview.mjs';
import { workspaceFixture } from './workspace.mjs';

/** Registers the file's set-up and tear-down; the returned object is filled in once the set-up has run. */
export function previewSuite() {
  const suite = { preview: null, browser: null, knownLayout: null };
  before(async () => {
    suite.preview = await startPreview();
    suite.browser = await launchChromium();
    suite.knownLayout = await workspaceFixture('desktop-1-known-layout');
  });
  after(async () => {
    await suite.browser?.close();
    await suite.preview?.close();
  });
  return suite;
}
