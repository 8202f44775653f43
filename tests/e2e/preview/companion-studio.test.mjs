// The Companion Studio in the browser preview, opened from the start menu: a preset choice and name and status
// edits reach the figure in the start button, the 18+ toggle brings the mature tones, the Safety tab's lock
// disables it, saving the companion to a snapshot closes the Studio, and everything survives a reload; the figure's
// still pose under reduced motion, its lilac look for an unknown palette and a scale that sizes the body group only.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { previewSuite } from '../lib/suite.mjs';
import { waitForCanvas, waitForSaved } from '../lib/workspace.mjs';

const suite = previewSuite();
const SNAPSHOTS_KEY = 'nestglow-local-snapshots-v1';

const withCanvas = (changes, body) => suite.withCanvas({ seed: suite.knownLayoutWith(changes) }, body);

async function openStudio(page) {
  await page.locator('.moxi-start-trigger').click();
  await page.locator('.moxi-start-panel').getByText('Open Companion Studio', { exact: true }).click();
  const studio = page.locator('.companion-editor');
  await studio.waitFor();
  return studio;
}

const showTab = (studio, name) => studio.getByRole('tab', { name, exact: true }).click();
const activePresets = (studio) => studio.locator('.companion-preset.is-active strong').allTextContents();
const figure = (page) => page.locator('.moxi-start-trigger .companion');
const optionTexts = (select) => select.locator('option').allTextContents();

test('a preset and identity edits reach the start button figure; after an edit no preset is active', async () => {
  await withCanvas({}, async (page) => {
    const studio = await openStudio(page);
    assert.deepEqual(await activePresets(studio), ['Moxi']);
    await studio.locator('.companion-preset', { hasText: 'Ember' }).click();
    assert.deepEqual(await activePresets(studio), ['Ember']);
    assert.match(await figure(page).getAttribute('class'), /\bcompanion-ember\b.*\bcompanion-idle-slow-sway\b/);
    assert.equal(await figure(page).locator('.companion-label').textContent(), 'Ember Is Listening');

    await showTab(studio, 'Identity');
    const name = studio.getByLabel('Name', { exact: true });
    const status = studio.getByLabel('Status Message');
    await name.fill('');
    assert.equal(await name.inputValue(), 'Companion');
    await name.fill('Pip');
    await status.fill('');
    assert.equal(await status.inputValue(), 'Pip Is Here');
    await status.fill('Pip Is Napping Under The Moonlight Tonight');
    assert.equal(await status.inputValue(), 'Pip Is Napping Under The Moonlig', 'typing stops at 32 characters');
    assert.equal(await figure(page).getAttribute('aria-label'), 'Pip Companion');
    assert.equal(await figure(page).locator('.companion-label').textContent(), 'Pip Is Napping Under The Moonlig');

    await showTab(studio, 'Presets');
    assert.deepEqual(await activePresets(studio), []);
    await waitForSaved(
      page,
      (record) => record.companionSettings.presetId === 'custom' && record.companionSettings.name === 'Pip',
      'the edited companion',
    );
  });
});

test('the 18+ toggle brings the mature tones; the Safety tab lock turns it off and disables it', async () => {
  await withCanvas({}, async (page) => {
    const studio = await openStudio(page);
    await showTab(studio, 'Behavior');
    const tone = studio.getByLabel('Conversation Tone');
    assert.deepEqual(await optionTexts(tone), ['Warm', 'Calm', 'Playful', 'Direct']);
    assert.equal(await studio.getByText('Allow Mature Language').count(), 0);

    const matureToggle = studio.getByRole('checkbox', { name: '18+' });
    await matureToggle.check();
    assert.match(await studio.getAttribute('class'), /\bmature-active\b/);
    assert.deepEqual(await optionTexts(tone), ['Warm', 'Calm', 'Playful', 'Direct', 'Sassy After Dark', 'Flirty', 'Raunchy Humor']);
    await tone.selectOption('Flirty');
    await studio.getByText('Allow Mature Language').waitFor();

    await studio.getByRole('button', { name: 'Close Companion Studio' }).click();
    await page.click('.edit-layout-trigger');
    await page.getByRole('tab', { name: 'Safety', exact: true }).click();
    const safety = page.locator('.safety-section');
    const safetyToggle = safety.getByRole('checkbox', { name: /Mature \/ NSFW Tone \(18\+\)/ });
    assert.equal(await safetyToggle.isChecked(), true);
    await safety.getByLabel('Personality').selectOption('Dark Comedy');
    await safety.getByRole('button', { name: 'Disable Mature Tone On This Device' }).click();
    assert.deepEqual([await safetyToggle.isChecked(), await safetyToggle.isDisabled()], [false, true]);
    assert.equal(await safety.getByLabel('Personality').count(), 0);
    await safety.getByRole('button', { name: 'Allow Mature Tone On This Device' }).waitFor();

    const reopened = await openStudio(page);
    const lockedToggle = reopened.getByRole('checkbox', { name: '18+' });
    assert.deepEqual([await lockedToggle.isChecked(), await lockedToggle.isDisabled()], [false, true]);
    assert.doesNotMatch(await reopened.getAttribute('class'), /\bmature-active\b/);
    const lockedTone = reopened.getByLabel('Conversation Tone');
    assert.equal(await lockedTone.inputValue(), 'Flirty', 'the stored mature tone stays shown and selected');
    assert.deepEqual(await optionTexts(lockedTone), ['Warm', 'Calm', 'Playful', 'Direct', 'Flirty']);

    const saved = await waitForSaved(page, (record) => record.matureModeDisabled === true, 'the lock');
    assert.deepEqual([saved.experienceMode, saved.maturePersonality, saved.companionSettings.tone], ['sfw', 'Dark Comedy', 'Flirty']);
  });
});

test('saving the companion to a snapshot adds one and closes the Studio; the companion survives a reload', async () => {
  await withCanvas({}, async (page) => {
    const studio = await openStudio(page);
    await studio.locator('.companion-preset', { hasText: 'Nova' }).click();
    await showTab(studio, 'Style');
    await studio.getByRole('button', { name: 'tide Palette' }).click();
    await studio.getByRole('button', { name: 'Save Companion To Snapshot' }).click();
    await studio.waitFor({ state: 'detached' });

    const snapshots = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), SNAPSHOTS_KEY));
    assert.equal(snapshots.length, 1);
    assert.deepEqual(
      [snapshots[0].data.companionSettings.name, snapshots[0].data.companionSettings.palette, snapshots[0].data.companionSettings.presetId],
      ['Nova', 'tide', 'custom'],
    );

    await waitForSaved(page, (record) => record.companionSettings.palette === 'tide', 'the tide palette');
    await page.reload();
    await waitForCanvas(page);
    assert.match(await figure(page).getAttribute('class'), /\bcompanion-tide\b/);
    assert.equal(await figure(page).locator('.companion-label').textContent(), 'Nova Is Ready');
    const reopened = await openStudio(page);
    await showTab(reopened, 'Style');
    assert.equal(await reopened.locator('.palette-picker .is-active').getAttribute('aria-label'), 'tide Palette');
  });
});

test('the Studio keeps its tab when it closes and opens again', async () => {
  await withCanvas({}, async (page) => {
    const studio = await openStudio(page);
    await showTab(studio, 'Behavior');
    await page.keyboard.press('Escape');
    await studio.waitFor({ state: 'detached' });
    const again = await openStudio(page);
    assert.equal(await again.getByRole('tab', { selected: true }).textContent(), 'Behavior');
  });
});

test('a stored name longer than the editor allows is shown and used unchanged, also in a record lacking fields', async () => {
  const long = 'Sir Reginald Moonbeam';
  const stored = { presetId: 'moxi', name: long, status: 'Moxi Is Here', palette: 'lilac', idle: 'Gentle Float' };
  await withCanvas({ companionSettings: stored }, async (page) => {
    assert.equal(await figure(page).getAttribute('aria-label'), `${long} Companion`);
    const studio = await openStudio(page);
    await showTab(studio, 'Identity');
    assert.equal(await studio.getByLabel('Name', { exact: true }).inputValue(), long);
    await showTab(studio, 'Style');
    assert.equal(await studio.locator('.editor-field-label output').textContent(), '78%');
  });
});

test('with reduced motion a swaying figure stands in its first pose; an unknown palette draws lilac; scale sizes the body only', async () => {
  const stored = { presetId: 'custom', name: 'Odd', status: 'Odd Is Here', palette: 'neon', idle: 'Slow Sway', scale: 0.55 };
  await withCanvas({ companionSettings: stored }, async (page) => {
    const look = await figure(page).evaluate((element) => {
      const body = element.querySelector('.moxi');
      const glow = element.querySelector('.companion-glow').getBoundingClientRect();
      return {
        transform: getComputedStyle(body).transform,
        scale: getComputedStyle(body).scale,
        faceFilter: getComputedStyle(element.querySelector('.moxi-face')).filter,
        glow: [Math.round(glow.width), Math.round(glow.height)],
      };
    });
    const [a, b] = look.transform
      .match(/matrix\(([^,]+), ([^,]+)/)
      .slice(1)
      .map(Number);
    assert.equal(Math.round((Math.atan2(b, a) * 180) / Math.PI), -3);
    assert.deepEqual([look.scale, look.faceFilter, look.glow], ['0.55', 'none', [48, 17]]);
  });
});
