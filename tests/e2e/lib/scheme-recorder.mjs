// A small program registered in a harness's own data and configuration folders as the system's handler for
// some URI schemes; it writes every address it is handed to a log, one a line.
import { chmod, mkdir, readFile, writeFile } from 'node:fs/promises';
import path from 'node:path';

export async function registerSchemeRecorder({ home, dataHome, configHome }, schemes) {
  const log = path.join(home, 'handed-uris.log');
  const recorder = path.join(home, 'record-uri.sh');
  await writeFile(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  await chmod(recorder, 0o755);
  await mkdir(path.join(dataHome, 'applications'), { recursive: true });
  const mimeTypes = schemes.map((scheme) => `x-scheme-handler/${scheme}`);
  await writeFile(
    path.join(dataHome, 'applications', 'uri-recorder.desktop'),
    `[Desktop Entry]\nType=Application\nName=URI Recorder\nExec=${recorder} %u\nMimeType=${mimeTypes.join(';')};\nNoDisplay=true\n`,
  );
  await writeFile(
    path.join(configHome, 'mimeapps.list'),
    `[Default Applications]\n${mimeTypes.map((type) => `${type}=uri-recorder.desktop\n`).join('')}`,
  );
  return {
    /** Every address handed over so far, oldest first. */
    received: async () => (await readFile(log, 'utf8').catch(() => '')).split('\n').filter(Boolean),
  };
}
