// Peak memory of the updater while it installs a large signed release and refuses a signed gzip bomb.
//
//   node bench/update-memory.mjs [release MiB] [bomb MiB] [--driver=<program>]
//
// Makes a throwaway certificate authority, a minisign key, a release whose program is <release MiB> of
// random bytes packed as .tar.gz (incompressible, so the download is as large), and a bomb: a program of
// <bomb MiB> of zeros packed into a few MiB, both signed. The local release server serves them over HTTPS and
// the driver (build/nestglow_bench_update, built here unless --driver names another) installs each in a fresh
// process, printing its peak resident memory (getrusage). Defaults: 500 MiB release (under the 512 MiB
// download cap), 2048 MiB bomb (over the 1 GiB unpack cap).
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { buildDir, fixturesDir, repoRoot } from '../tests/e2e/lib/paths.mjs';

const numbers = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const releaseMiB = Number(numbers[0] ?? 500);
const bombMiB = Number(numbers[1] ?? 2048);
const driverArg = process.argv.find((arg) => arg.startsWith('--driver='));
let driver = driverArg?.slice('--driver='.length);
if (!driver) {
  execFileSync('cmake', ['--build', buildDir, '--target', 'nestglow_bench_update'], { cwd: repoRoot, stdio: 'inherit' });
  driver = path.join(buildDir, 'nestglow_bench_update');
}

const folder = mkdtempSync(path.join(tmpdir(), 'nestglow-update-memory-'));
const sh = (command) => execFileSync('bash', ['-c', command], { cwd: folder, stdio: ['ignore', 'ignore', 'inherit'] });
let server;
try {
  const ec = '-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes';
  sh(`openssl req -x509 ${ec} -keyout ca.key -out ca.pem -days 2 -subj '/CN=Bench CA'`);
  sh(`openssl req ${ec} -keyout server.key -out server.csr -subj /CN=127.0.0.1`);
  writeFileSync(path.join(folder, 'server.ext'), 'subjectAltName=IP:127.0.0.1\n');
  sh('openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -days 2 -extfile server.ext -out server.pem');
  sh('minisign -G -W -p release.pub -s release.key');
  mkdirSync(path.join(folder, 'site'));
  for (const [name, fill, mib] of [
    ['release', '/dev/urandom', releaseMiB],
    ['bomb', '/dev/zero', bombMiB],
  ]) {
    mkdirSync(path.join(folder, name, 'nestglow-9.9.9'), { recursive: true });
    const program = path.join(name, 'nestglow-9.9.9', 'nestglow');
    sh(`{ printf '\\177ELF'; head -c ${mib}M ${fill}; } > ${program}`);
    sh(`tar -cf - -C ${name} nestglow-9.9.9 | gzip -1 > site/${name}.tar.gz && rm -r ${name}`);
    sh(`minisign -S -s release.key -m site/${name}.tar.gz -x ${name}.minisig`);
  }

  server = spawn('node', [path.join(fixturesDir, 'updates', 'release_server.mjs'), 'site', 'server.key', 'server.pem'], {
    cwd: folder,
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const port = await new Promise((resolve, reject) => {
    server.stdout.once('data', (line) => resolve(Number(String(line).trim())));
    server.once('exit', () => reject(new Error('the release server ended')));
  });

  for (const name of ['release', 'bomb']) {
    const programFolder = path.join(folder, `program-${name}`);
    mkdirSync(programFolder);
    const program = path.join(programFolder, 'nestglow');
    writeFileSync(program, '\x7fELF old');
    const download = statSync(path.join(folder, 'site', `${name}.tar.gz`)).size;
    const [result, before, peak] = execFileSync(driver, [
      `https://127.0.0.1:${port}/${name}.tar.gz`,
      path.join(folder, `${name}.minisig`),
      path.join(folder, 'release.pub'),
      path.join(folder, 'ca.pem'),
      program,
    ])
      .toString()
      .trim()
      .split(' ');
    const mib = (kib) => (Number(kib) / 1024).toFixed(1);
    console.log(
      `${name}: ${(download / 2 ** 20).toFixed(1)} MiB download, ${result}; peak RSS ${mib(peak)} MiB (${mib(before)} MiB before the install)`,
    );
  }
} finally {
  server?.kill();
  rmSync(folder, { recursive: true, force: true });
}
