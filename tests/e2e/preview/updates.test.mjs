// The update section in the browser preview, where there is no host to ask: a check tells the user to run the
// installed program and offers nothing to install.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';

const suite = previewSuite();

test('checking for updates in a plain browser asks for the installed program and offers no install', async () => {
  await suite.withCanvas({}, async (page) => {
    await page.click('.profile-button');
    const section = page.locator('.update-controls');
    assert.equal(await section.locator('.update-status').textContent(), 'Check For Signed Nestglow Releases.');
    await section.getByRole('menuitem', { name: 'Check For Updates' }).click();
    await section.locator('.update-status', { hasText: 'Run The Installed Nestglow App To Check Signed Updates.' }).waitFor();
    assert.equal(await section.locator('.update-install-button').count(), 0);
    assert.equal(await section.locator('.update-check-button').isEnabled(), true);
  });
});
