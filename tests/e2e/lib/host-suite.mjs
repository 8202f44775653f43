// The shared set-up of a real-window test file: one harness (Xvfb, WebKitWebDriver and the program's own temporary
// home) for the whole file, and when asked for, the stub local model runtime the program reaches and a recorder of
// the addresses the program hands to the system.
import { after, before } from 'node:test';
import { startRuntimeStub } from '../../fixtures/runtime/server.mjs';
import { startHostHarness } from './host.mjs';
import { registerSchemeRecorder } from './scheme-recorder.mjs';

/**
 * Registers the file's set-up and tear-down and returns the harness, whose fields and methods are filled in once the
 * set-up has run. `options` are startHostHarness's, or an async function that makes what the file needs first and
 * resolves with them, and also:
 *   runtime  the stub runtime's options: it is started first, the program's runtime requests go to it, and it is
 *            the harness's `runtime`;
 *   schemes  address schemes (such as "obsidian") whose handler is a recorder, the harness's `recorder`.
 * `started(harness)` runs once the harness is there, before the program first starts. (The `before` hooks of a file
 * start together, so set-up that needs the harness, or that the harness needs, belongs in these two functions.)
 */
export function hostSuite(options = {}, started = async () => {}) {
  const harness = { runtime: null, recorder: null };
  before(async () => {
    const { runtime, schemes, ...harnessOptions } = typeof options === 'function' ? await options() : options;
    if (runtime) harness.runtime = await startRuntimeStub(runtime);
    const runtimePort = harness.runtime ? { runtimePort: harness.runtime.port } : {};
    Object.assign(harness, await startHostHarness({ ...harnessOptions, ...runtimePort }));
    if (schemes) harness.recorder = await registerSchemeRecorder(harness.folders, schemes);
    await started(harness);
  });
  after(async () => {
    await harness.stop?.();
    await harness.runtime?.stop();
  });
  return harness;
}
