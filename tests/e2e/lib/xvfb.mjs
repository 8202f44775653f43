// A private X display for the real-host tests: Xvfb picks a free display number and reports it on fd 3.
import { startProcess, stopProcess } from './processes.mjs';

export async function startXvfb({ width = 1920, height = 1200 } = {}) {
  const child = startProcess('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], {
    extraFds: 1,
  });
  const number = await new Promise((resolve, reject) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.trim());
    });
    child.exited.then(({ code, signal }) => reject(new Error(`Xvfb ended before it was ready (${code ?? signal}): ${child.output()}`)));
  });
  return {
    display: `:${number}`,
    stop: () => stopProcess(child),
  };
}
