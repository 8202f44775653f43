// The Debian package made by scripts/package.sh: its files and fields, its checks (desktop-file-validate,
// appstreamcli, lintian), the installed program started from a temporary root under Xvfb (the window "Nestglow",
// the interface drawn, the desktop's name for it and the update section's package line), and, as root on a
// machine without Nestglow installed, an install with dpkg whose removal leaves the user's data in place.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, readdir, rm, stat } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { after, before, test } from 'node:test';
import { startHostHarness } from '../lib/host.mjs';
import { buildDir, repoRoot } from '../lib/paths.mjs';
import { waitFor } from '../lib/processes.mjs';
import { click, waitForText } from '../lib/ui.mjs';

const run = promisify(execFile);
const APP_ID = 'app.nestglow.Nestglow';
const PACKAGE_LINE = 'This Copy Is Updated By The System’s Package Manager.';
const ICON_SIZES = ['16x16', '24x24', '32x32', '48x48', '64x64', '256x256', 'scalable'];
const results = path.join(buildDir, 'test-results');

let deb;
let packageOutput;
let root;

before(
  async () => {
    const built = await run(path.join(repoRoot, 'scripts', 'package.sh'), [], { cwd: repoRoot, maxBuffer: 16 << 20 });
    deb = built.stdout.trim().split('\n').at(-1);
    packageOutput = built.stderr;
    root = await mkdtemp(path.join(tmpdir(), 'nestglow-package-root-'));
    await run('dpkg-deb', ['-x', deb, root]);
  },
  { timeout: 600000 },
);

after(async () => {
  if (root) await rm(root, { recursive: true, force: true });
});

const field = async (name) => (await run('dpkg-deb', ['-f', deb, name])).stdout.trim();

/** A desktop entry's keys and values (its one group). */
async function desktopEntry(file) {
  const lines = (await readFile(file, 'utf8')).split('\n').filter((line) => line.includes('='));
  return Object.fromEntries(lines.map((line) => [line.slice(0, line.indexOf('=')), line.slice(line.indexOf('=') + 1)]));
}

test('the package is named by its version and holds the program, its desktop entry, icons and metadata', async () => {
  const version = (await readFile(path.join(repoRoot, 'CMakeLists.txt'), 'utf8')).match(/project\(nestglow VERSION (\S+)/)[1];
  assert.equal(path.basename(deb), `nestglow_${version}_amd64.deb`);
  assert.equal(await field('Package'), 'nestglow');
  assert.equal(await field('Version'), version);
  assert.equal(await field('Architecture'), 'amd64');

  const listed = (await run('dpkg-deb', ['-c', deb])).stdout;
  const expected = [
    './usr/bin/nestglow',
    `./usr/share/applications/${APP_ID}.desktop`,
    `./usr/share/metainfo/${APP_ID}.metainfo.xml`,
    './usr/share/man/man1/nestglow.1.gz',
    './usr/share/doc/nestglow/copyright',
    './usr/share/doc/nestglow/changelog.gz',
    ...ICON_SIZES.map((size) => `./usr/share/icons/hicolor/${size}/apps/${APP_ID}.${size === 'scalable' ? 'svg' : 'png'}`),
  ];
  for (const file of expected) assert.match(listed, new RegExp(` ${file.replaceAll('.', '\\.')}\\n`), file);
  for (const line of listed.trim().split('\n')) assert.match(line, / root\/root /, line);
  assert.match(listed, /^-rwxr-xr-x root\/root .* \.\/usr\/bin\/nestglow$/m);

  // Stripped: no symbol table left in the program.
  const sections = (await run('readelf', ['-S', '-W', path.join(root, 'usr/bin/nestglow')])).stdout;
  assert.doesNotMatch(sections, /\.symtab|\.debug_/);
});

test('Depends names the libraries the program links, from their own packages; Recommends what it can do without', async () => {
  const depends = await field('Depends');
  // Each shared library the program needs comes from a package that Depends names.
  const needed = (await run('readelf', ['-d', path.join(root, 'usr/bin/nestglow')])).stdout.match(/\[lib[^\]]+\]/g);
  assert.ok(needed.length > 5, needed.join(' '));
  for (const library of ['libwebkit2gtk-4.1.so.0', 'libgtk-3.so.0', 'libsodium.so.23', 'libcurl.so.4']) {
    assert.ok(needed.includes(`[${library}]`), `the program links ${library}`);
    const owner = (await run('dpkg', ['-S', library])).stdout.split(':')[0];
    assert.match(depends, new RegExp(`(^|, )${owner} \\(>= [^)]+\\)`), `${owner} in ${depends}`);
  }
  assert.equal(await field('Recommends'), 'xdg-utils');
});

test('the desktop entry names the program, its icon and its window class by the application id', async () => {
  const entry = await desktopEntry(path.join(root, `usr/share/applications/${APP_ID}.desktop`));
  assert.equal(entry.Name, 'Nestglow');
  assert.equal(entry.Exec, 'nestglow');
  assert.equal(entry.Icon, APP_ID);
  assert.equal(entry.StartupWMClass, APP_ID);
  const metainfo = await readFile(path.join(root, `usr/share/metainfo/${APP_ID}.metainfo.xml`), 'utf8');
  assert.match(metainfo, new RegExp(`<launchable type="desktop-id">${APP_ID.replaceAll('.', '\\.')}\\.desktop</launchable>`));
  for (const element of [
    '<summary>',
    '<description>',
    '<screenshot type="default">',
    '<release version=',
    '<content_rating type="oars-1.1">',
  ]) {
    assert.ok(metainfo.includes(element), element);
  }
});

test('the desktop entry and the metadata validate, and lintian reports no error', async () => {
  await run('desktop-file-validate', [path.join(root, `usr/share/applications/${APP_ID}.desktop`)]);
  await run('appstreamcli', ['validate', '--no-net', path.join(root, `usr/share/metainfo/${APP_ID}.metainfo.xml`)]);
  // package.sh ran lintian and keeps no package with an error; its report is printed and kept beside the package.
  const report = await readFile(path.join(path.dirname(deb), 'lintian.txt'), 'utf8');
  assert.doesNotMatch(report, /^E: /m, report);
  assert.ok(packageOutput.includes(report.trim()), 'package.sh shows the lintian report');
});

/** The X window titled "Nestglow" on `display`: its WM_CLASS and the sizes of the icon images it carries. */
async function windowIdentity(display) {
  const env = { ...process.env, DISPLAY: display };
  const found = await waitFor(
    async () => {
      const tree = (await run('xwininfo', ['-root', '-tree'], { env })).stdout;
      return tree.match(/^\s+(0x[0-9a-f]+) "Nestglow": /m)?.[1] ?? false;
    },
    { message: 'a window titled "Nestglow"', timeoutMs: 10000 },
  );
  const properties = (
    await run('xprop', ['-id', found, '-len', '4000000', '-f', '_NET_WM_ICON', '32c', 'WM_CLASS', '_NET_WM_ICON'], {
      env,
      maxBuffer: 64 << 20,
    })
  ).stdout;
  // _NET_WM_ICON: width, height and width × height pixels, for each image in turn.
  const icon = (properties.match(/^_NET_WM_ICON\(CARDINAL\) = (.*)$/m)?.[1] ?? '').split(', ').filter(Boolean).map(Number);
  const iconSizes = new Set();
  for (let at = 0; at + 1 < icon.length; at += 2 + icon[at] * icon[at + 1]) iconSizes.add(icon[at]);
  return {
    wmClass: properties.match(/^WM_CLASS\(STRING\) = (.*)$/m)?.[1],
    iconSizes: [...iconSizes].sort((a, b) => a - b),
  };
}

test('the installed program opens the "Nestglow" window, named for the desktop, with the package line in its update section', async () => {
  const harness = await startHostHarness({
    binary: path.join(root, 'usr/bin/nestglow'),
    env: { XDG_DATA_DIRS: `${path.join(root, 'usr/share')}:/usr/share` },
  });
  try {
    const session = await harness.open();
    assert.equal(await session.title(), 'Nestglow');
    assert.deepEqual(await windowIdentity(harness.display), {
      wmClass: `"${APP_ID}", "${APP_ID}"`,
      iconSizes: [16, 24, 32, 48, 64, 256],
    });

    await click(session, '.profile-button');
    await waitForText(session, '.update-controls .update-package-line', PACKAGE_LINE);
    assert.equal(await session.execute('return document.querySelector(".update-install-button") === null;'), true);
    const refused = await session.executeAsync(
      `const done = arguments[0];
       window.__NESTGLOW__.invoke('updater_download_and_install', { rid: 1 }).then(() => done('answered'), (error) => done(error.message));`,
    );
    assert.equal(refused, PACKAGE_LINE);

    await mkdir(results, { recursive: true });
    await run('import', ['-window', 'root', path.join(results, 'package-update-section.png')], {
      env: { ...process.env, DISPLAY: harness.display },
    });
  } finally {
    await harness.stop();
  }
});

/** Runs dpkg, waiting while another package tool holds its lock. */
async function dpkg(...args) {
  const deadline = Date.now() + 120000;
  for (;;) {
    try {
      return await run('dpkg', args, { env: { ...process.env, DEBIAN_FRONTEND: 'noninteractive' }, maxBuffer: 16 << 20 });
    } catch (error) {
      if (!/lock/i.test(String(error.stderr)) || Date.now() > deadline) throw error;
      await new Promise((resolve) => setTimeout(resolve, 2000));
    }
  }
}

const installedStatus = () =>
  run('dpkg-query', ['-W', '-f=${db:Status-Abbrev}', 'nestglow']).then(
    ({ stdout }) => stdout.trim(),
    () => '',
  );

test('installed with dpkg it starts from the menu’s command, and removing it keeps the user’s data', async (t) => {
  if (process.getuid() !== 0) return t.skip('installing with dpkg needs root');
  if ((await installedStatus()) !== '') return t.skip('Nestglow is installed on this machine already; it is left alone');

  let harness;
  try {
    await dpkg('-i', deb);
    assert.equal(await installedStatus(), 'ii');
    harness = await startHostHarness({ binary: '/usr/bin/nestglow' });
    const session = await harness.open();
    assert.equal(await session.title(), 'Nestglow');
    const dataFolder = path.join(harness.folders.dataHome, 'nestglow');
    await waitFor(async () => (await readdir(dataFolder).catch(() => [])).length > 0, {
      message: `the program to keep its data in ${dataFolder}`,
    });
    await harness.close(session);
    await waitFor(async () => (await harness.programProcesses()).length === 0, { message: 'the program to end' });
    const before = await readdir(dataFolder, { recursive: true });
    assert.ok(before.length > 0);

    await dpkg('-r', 'nestglow');
    assert.notEqual(await installedStatus(), 'ii');
    await assert.rejects(stat('/usr/bin/nestglow'), { code: 'ENOENT' });
    assert.deepEqual(await readdir(dataFolder, { recursive: true }), before);
  } finally {
    await harness?.stop();
    if ((await installedStatus()) !== '') await dpkg('--purge', 'nestglow');
  }
});
