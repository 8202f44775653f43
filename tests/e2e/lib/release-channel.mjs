// A release channel of the tests' own: a throwaway certificate authority and a certificate for 127.0.0.1 made by
// openssl, two minisign keys made by Debian's minisign (the release key and another one), the local HTTPS
// release server, and the update test build — programs linked from build/ with this channel compiled in.
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { buildDir, fixturesDir, repoRoot } from './paths.mjs';
import { startProcess, stopProcess, waitFor } from './processes.mjs';

const run = promisify(execFile);
const releaseServer = path.join(fixturesDir, 'updates', 'release_server.mjs');
const releaseScript = path.join(repoRoot, 'scripts', 'release.sh');
export const updateTestBuild = path.join(buildDir, 'update-test');

async function makeKeysAndCertificates(folder) {
  const inFolder = (command, args) => run(command, args, { cwd: folder });
  const ec = ['-newkey', 'ec', '-pkeyopt', 'ec_paramgen_curve:prime256v1', '-nodes'];
  await inFolder('openssl', ['req', '-x509', ...ec, '-keyout', 'ca.key', '-out', 'ca.pem', '-days', '2', '-subj', '/CN=Nestglow Test CA']);
  await inFolder('openssl', ['req', ...ec, '-keyout', 'server.key', '-out', 'server.csr', '-subj', '/CN=127.0.0.1']);
  await writeFile(path.join(folder, 'server.ext'), 'subjectAltName=IP:127.0.0.1\n');
  await inFolder('openssl', [
    'x509',
    '-req',
    '-in',
    'server.csr',
    '-CA',
    'ca.pem',
    '-CAkey',
    'ca.key',
    '-CAcreateserial',
    '-days',
    '2',
    '-extfile',
    'server.ext',
    '-out',
    'server.pem',
  ]);
  for (const name of ['release', 'other']) await inFolder('minisign', ['-G', '-W', '-p', `${name}.pub`, '-s', `${name}.key`]);
}

/** Starts the channel; `stop()` ends the server and removes its folder. */
export async function startReleaseChannel() {
  const folder = await mkdtemp(path.join(tmpdir(), 'nestglow-release-'));
  const site = path.join(folder, 'site');
  let server;
  try {
    await mkdir(site);
    await makeKeysAndCertificates(folder);
    server = startProcess('node', [releaseServer, site, path.join(folder, 'server.key'), path.join(folder, 'server.pem')]);
    const port = await waitFor(() => Number.parseInt(server.output().split('\n')[0], 10) || false, {
      message: 'the release server to listen',
      timeoutMs: 10000,
    });
    const address = `https://127.0.0.1:${port}`;
    return {
      address,
      feedUrl: `${address}/latest-v2.json`,
      caFile: path.join(folder, 'ca.pem'),
      /** The Base64 text of the release key's public-key file, as the program is built with it. */
      publicKey: (await readFile(path.join(folder, 'release.pub'))).toString('base64'),

      /** Publishes `program` as `version`, signed with the release key or with the other key. */
      async publish(program, version, { key = 'release' } = {}) {
        await run(releaseScript, ['--no-deb', program, version, address, path.join(folder, `${key}.key`), site]);
      },

      /** The requests the server has received: method, path and headers. */
      async requests() {
        const log = await readFile(path.join(site, 'requests.log'), 'utf8').catch(() => '');
        return log
          .split('\n')
          .filter(Boolean)
          .map((line) => JSON.parse(line));
      },

      async stop() {
        await stopProcess(server);
        await rm(folder, { recursive: true, force: true });
      },
    };
  } catch (error) {
    if (server) await stopProcess(server);
    await rm(folder, { recursive: true, force: true });
    throw error;
  }
}

/**
 * Builds a program of each version with the channel compiled in, linked from the libraries of build/ (only the
 * updater settings are compiled). Returns the program files by version.
 */
export async function buildUpdatePrograms(channel, versions) {
  await run('cmake', [
    '-S',
    path.join(fixturesDir, 'updates', 'program'),
    '-B',
    updateTestBuild,
    `-DNESTGLOW_MAIN_BUILD=${buildDir}`,
    `-DNESTGLOW_PROGRAM_VERSIONS=${versions.join(';')}`,
    `-DNESTGLOW_UPDATE_FEED_URL=${channel.feedUrl}`,
    `-DNESTGLOW_UPDATE_PUBLIC_KEY=${channel.publicKey}`,
    `-DNESTGLOW_UPDATE_CA_FILE=${channel.caFile}`,
  ]);
  await run('cmake', ['--build', updateTestBuild, '-j2'], { maxBuffer: 16 << 20 });
  return Object.fromEntries(versions.map((version) => [version, path.join(updateTestBuild, version, 'nestglow')]));
}
