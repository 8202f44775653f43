// The app drawer in the real window under the C locale, whose name is no language tag: the drawer opens from the
// dock and its search still lower-cases and filters (locale-aware lower-casing must not take the interface down).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hostSuite } from '../lib/host-suite.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, isPresent } from '../lib/ui.mjs';

const harness = hostSuite({ env: { LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8', LANGUAGE: '' } });

const drawerGroups = (session) =>
  session.execute('return [...document.querySelectorAll(".app-drawer-group h3")].map((heading) => heading.textContent);');

test('the drawer opens from the dock and its search filters under the C locale', async () => {
  const session = await harness.current();
  await click(session, '.dock-apps');
  await waitFor(async () => (await drawerGroups(session)).length === 12, { message: 'the drawer with its twelve cards' });

  const field = await session.findElement('.app-drawer-search input');
  await session.sendKeys(field, 'CALENDAR');
  await waitFor(async () => (await drawerGroups(session)).length === 2, { message: 'two cards holding Calendar' });
  assert.deepEqual(await drawerGroups(session), ['Focus Space', 'Connector Hub']);
  assert.equal(await isPresent(session, '.topbar'), true);
});
