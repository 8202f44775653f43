// The display section in the real window, under a window manager on a 2880 × 1800 display: Full Screen, Windowed
// Fullscreen, Windowed and the resolution presets change the window as the section says, read back through the
// host's window queries, and Escape leaves full screen and closes the popups, the section then showing the mode
// the window is left in.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isDeepStrictEqual } from 'node:util';
import { hostSuite } from '../lib/host-suite.mjs';
import { invoke } from '../lib/host.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, isPresent } from '../lib/ui.mjs';

const SCREEN = { width: 2880, height: 1800 };
const SECTION = '.profile-panel [aria-label="Window And Resolution Controls"]';

const harness = hostSuite({ screen: SCREEN, windowManager: true });

async function query(session, name) {
  const reply = await invoke(session, name, { label: 'main' });
  assert.equal(reply.ok, true, `${name}: ${reply.message}`);
  return reply.value;
}

async function windowState(session) {
  const [fullscreen, maximized, inner, outer, position] = await Promise.all(
    ['window_is_fullscreen', 'window_is_maximized', 'window_inner_size', 'window_outer_size', 'window_outer_position'].map((name) =>
      query(session, name),
    ),
  );
  return { fullscreen, maximized, inner, outer, position };
}

/** Waits until the window's state passes `check`, and returns it. */
function windowBecomes(session, check, message) {
  return waitFor(
    async () => {
      const state = await windowState(session);
      return check(state) && state;
    },
    { message, timeoutMs: 10000, intervalMs: 100 },
  );
}

async function openSection(session) {
  if (await isPresent(session, SECTION)) return;
  await click(session, '.profile-button');
  await waitFor(() => isPresent(session, SECTION), { message: 'the profile panel to open' });
}

/** Presses the section's mode button labelled `label`. */
async function pressMode(session, label) {
  await openSection(session);
  const found = await session.execute(
    `document.querySelectorAll('[data-e2e-mode]').forEach((element) => element.removeAttribute('data-e2e-mode'));
     const button = [...document.querySelectorAll(arguments[0] + ' .display-mode-row button')]
       .find((element) => element.textContent === arguments[1]);
     button?.setAttribute('data-e2e-mode', '');
     return button !== undefined;`,
    [SECTION, label],
  );
  assert.ok(found, `a mode button "${label}"`);
  await click(session, '[data-e2e-mode]');
}

/** Chooses the preset `id` in the section's select, as a choice in its list does. */
async function choosePreset(session, id) {
  await openSection(session);
  const chosen = await session.execute(
    `const select = document.querySelector(arguments[0] + ' select');
     if (![...select.options].some((option) => option.value === arguments[1])) return false;
     select.value = arguments[1];
     select.dispatchEvent(new Event('change', { bubbles: true }));
     return true;`,
    [SECTION, id],
  );
  assert.ok(chosen, `the preset ${id} is offered`);
}

/** The section's active mode, chosen preset and status line. */
function section(session) {
  return session.execute(
    `const element = document.querySelector(arguments[0]);
     return element && {
       active: [...element.querySelectorAll('.display-mode-row button.is-active')].map((button) => button.textContent),
       preset: element.querySelector('select').value,
       status: element.querySelector('[role="status"]').textContent,
     };`,
    [SECTION],
  );
}

/** Waits until the section shows `expected` (the sequence behind a press has finished). */
async function sectionShows(session, expected) {
  await openSection(session);
  let shown;
  await waitFor(async () => isDeepStrictEqual((shown = await section(session)), expected), {
    message: `the section to show ${JSON.stringify(expected)}`,
  }).catch((error) => {
    throw new Error(`${error.message}; it shows ${JSON.stringify(shown)}`);
  });
}

async function pressEscape(session) {
  await session.send('POST', '/actions', {
    actions: [
      {
        type: 'key',
        id: 'keyboard',
        actions: [
          { type: 'keyDown', value: '\uE00C' },
          { type: 'keyUp', value: '\uE00C' },
        ],
      },
    ],
  });
  await session.send('DELETE', '/actions');
}

/** Back to an ordinary window at the start size, whatever a test left behind. */
async function restoreWindow(session) {
  await pressMode(session, 'Windowed');
  await windowBecomes(session, (state) => !state.fullscreen && !state.maximized, 'the window to be windowed');
}

/** Presses Full Screen and waits until the window covers the whole display. */
async function enterFullScreen(session) {
  await pressMode(session, 'Full Screen');
  await windowBecomes(
    session,
    ({ fullscreen, inner }) => fullscreen && inner.width === SCREEN.width && inner.height === SCREEN.height,
    'the window to cover the display',
  );
}

test('Full Screen covers the whole display; Escape leaves it, closes the panel, and the section shows Windowed', async () => {
  const session = await harness.current();
  await restoreWindow(session);
  await enterFullScreen(session);
  await sectionShows(session, { active: ['Full Screen'], preset: 'auto', status: 'Full Screen Active. Press Esc To Exit.' });

  await pressEscape(session);
  const left = await windowBecomes(session, (state) => !state.fullscreen, 'the window to leave full screen');
  assert.equal(left.maximized, false);
  assert.equal(await isPresent(session, '.profile-panel'), false, 'Escape closed the profile panel');
  await sectionShows(session, { active: ['Windowed'], preset: 'auto', status: 'Windowed Mode Active.' });
});

test('Windowed Fullscreen maximizes the framed window; Full Screen and Escape come back to it', async () => {
  const session = await harness.current();
  await restoreWindow(session);
  await pressMode(session, 'Windowed Fullscreen');
  const maximized = await windowBecomes(session, (state) => state.maximized && !state.fullscreen, 'the window to be maximized');
  assert.deepEqual(maximized.outer, SCREEN, 'the frame fills the work area');
  assert.ok(maximized.inner.height < SCREEN.height, 'the frame keeps its title bar');
  await sectionShows(session, {
    active: ['Windowed Fullscreen'],
    preset: 'auto',
    status: 'Windowed Fullscreen Active. Windows Controls Stay Available.',
  });

  await enterFullScreen(session);
  await pressEscape(session);
  await windowBecomes(session, (state) => state.maximized && !state.fullscreen, 'the window to be maximized again');
  await sectionShows(session, {
    active: ['Windowed Fullscreen'],
    preset: 'auto',
    status: 'Windowed Fullscreen Active. Windows Controls Stay Available.',
  });

  await pressMode(session, 'Windowed');
  await windowBecomes(session, (state) => !state.maximized && !state.fullscreen, 'the window to be restored');
  await sectionShows(session, { active: ['Windowed'], preset: 'auto', status: 'Windowed Mode Active.' });
});

test('the QHD preset chosen in full screen leaves it and gives a centred 2560 × 1440 window', async () => {
  const session = await harness.current();
  await enterFullScreen(session);

  await choosePreset(session, '2560x1440');
  await sectionShows(session, { active: ['Windowed'], preset: '2560x1440', status: '2560 × 1440 · QHD Applied In A Centered Window.' });
  const { fullscreen, maximized, inner } = await windowState(session);
  assert.deepEqual({ fullscreen, maximized, inner }, { fullscreen: false, maximized: false, inner: { width: 2560, height: 1440 } });
  await windowBecomes(
    session,
    ({ outer, position }) =>
      Math.abs(position.x - (SCREEN.width - outer.width) / 2) <= 1 && Math.abs(position.y - (SCREEN.height - outer.height) / 2) <= 1,
    'the window to stand centred on the display',
  );
});

test('Auto Fit chosen in full screen leaves it, maximizes and marks Windowed Fullscreen', async () => {
  const session = await harness.current();
  await enterFullScreen(session);

  await choosePreset(session, 'auto');
  await windowBecomes(session, (state) => state.maximized && !state.fullscreen, 'the window to be maximized');
  await sectionShows(session, {
    active: ['Windowed Fullscreen'],
    preset: 'auto',
    status: 'Auto Fit Uses The Current Monitor’s Available Workspace.',
  });
  await restoreWindow(session);
});
