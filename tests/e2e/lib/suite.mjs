// The shared set-up of a preview test file: one preview server and one Chromium for the whole file, the known
// desktop-1 layout most tests seed the device store with, and, when asked for, the stub local model runtime.
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';
import { launchChromium } from './chromium.mjs';
import { startPreview } from './preview.mjs';
import { forwardRuntime } from './runtime-route.mjs';
import { openCanvas, workspaceFixture } from './workspace.mjs';

/**
 * Registers the file's set-up and tear-down; the returned object is filled in once the set-up has run. `runtime`
 * starts the stub runtime with these options (`suite.runtime`), and every canvas the suite opens reaches it at the
 * runtime's address.
 */
export function previewSuite({ runtime } = {}) {
  const suite = {
    preview: null,
    browser: null,
    knownLayout: null,
    runtime: null,

    /**
     * Opens the canvas in a browser context of its own with openCanvas's `options` (`seed` is the known layout
     * unless given; `query` is added to the preview's address; `runtimePort()` names the port that answers for the
     * runtime instead of the suite's stub), runs `body` with the page, checks that the page threw nothing, closes
     * the context and resolves with what `body` resolved with.
     */
    async withCanvas(options, body) {
      const { query = '', runtimePort, ...canvasOptions } = options;
      const page = await openCanvas(suite.browser, `${suite.preview.url}${query}`, { seed: suite.knownLayout, ...canvasOptions });
      try {
        const port = runtimePort ?? (suite.runtime && (() => suite.runtime.port));
        if (port) await forwardRuntime(page.context(), port);
        const result = await body(page);
        assert.deepEqual(page.pageErrors, []);
        return result;
      } finally {
        await page.context().close();
      }
    },

    /** The known layout with `changes` made to it. */
    knownLayoutWith(changes) {
      return { ...suite.knownLayout, ...changes };
    },
  };
  before(async () => {
    suite.preview = await startPreview();
    suite.browser = await launchChromium();
    suite.knownLayout = await workspaceFixture('desktop-1-known-layout');
    if (runtime) suite.runtime = await startRuntimeStub(runtime);
  });
  after(async () => {
    await suite.runtime?.stop();
    await suite.browser?.close();
    await suite.preview?.close();
  });
  return suite;
}
