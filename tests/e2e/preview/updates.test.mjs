// The update section in the browser preview, where there is no host to ask: a check tells the user to run the
// installed program and offers nothing to install.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { openCanvas } from '../lib/workspace.mjs';

const suite = previewSuite();

test('checking for updates in a plain browser asks for the installed program and offers no install', async () => {
  const page = await openCanvas(suite.browser, suite.preview.url, { seed: suite.knownLayout });
  try {
    await page.click('.profile-button');
    const section = page.locator('.update-controls');
    assert.equal(await section.locator('.update-status').textContent(), 'Check For Signed Nestglow Releases.');
    await section.getByRole('menuitem', { name: 'Check For Updates' }).click();
    await section.locator('.update-status', { hasText: 'Run The Installed Nestglow App To Check Signed Updates.' }).waitFor();
    assert.equal(await section.locator('.update-install-button').count(), 0);
    assert.equal(await section.locator('.update-check-button').isEnabled(), true);
    assert.deepEqual(page.pageErrors, []);
  } finally {
    await page.context().close();
  }
});
