// The real pixels of a private X display. Xvfb keeps its framebuffer in a file (`-fbdir`, XWD format), so the
// screen can be read without an X client and without a driver's screenshot: each capture is reduced to one hash
// per 32 × 32 pixel tile, and two captures differ by the number of tiles whose hashes differ.
import { mkdtemp, rm } from 'node:fs/promises';
import { closeSync, openSync, readSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { startProcess, stopProcess } from '../../tests/e2e/lib/processes.mjs';

const TILE = 32;

/** Starts Xvfb on a free display number with its framebuffer in a file; resolves once the file can be read. */
export async function startScreen({ width, height }) {
  const fbdir = await mkdtemp(path.join(tmpdir(), 'nestglow-bench-fb-'));
  const child = startProcess(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-fbdir', fbdir, '-br', '-nolisten', 'tcp'],
    { extraFds: 1 },
  );
  const number = await new Promise((resolve, reject) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk.toString();
      if (text.includes('\n')) resolve(text.trim());
    });
    child.exited.then(({ code, signal }) => reject(new Error(`Xvfb ended (${code ?? signal}): ${child.output()}`)));
  });
  const framebuffer = openFramebuffer(path.join(fbdir, 'Xvfb_screen0'));
  return {
    display: `:${number}`,
    capture: framebuffer.capture,
    async stop() {
      framebuffer.close();
      await stopProcess(child);
      await rm(fbdir, { recursive: true, force: true });
    },
  };
}

function openFramebuffer(file) {
  const fd = openSync(file, 'r');
  const header = Buffer.alloc(100);
  readSync(fd, header, 0, header.length, 0);
  // The XWD header is a row of 32-bit fields; Xvfb writes them in the machine's byte order.
  const big = header.readUInt32BE(0) < 4096;
  const field = (index) => (big ? header.readUInt32BE(index * 4) : header.readUInt32LE(index * 4));
  const headerSize = field(0);
  const width = field(4);
  const height = field(5);
  const bitsPerPixel = field(11);
  const bytesPerLine = field(12);
  const colours = field(19);
  if (bitsPerPixel !== 32) throw new Error(`unexpected framebuffer of ${bitsPerPixel} bits per pixel`);
  const offset = headerSize + colours * 12;
  const pixels = Buffer.alloc(bytesPerLine * height);
  const words = new Uint32Array(pixels.buffer, pixels.byteOffset, pixels.length / 4);
  const stride = bytesPerLine / 4;
  const columns = Math.ceil(width / TILE);
  const rows = Math.ceil(height / TILE);

  /** Reads the screen now; returns one hash per tile. */
  function capture() {
    readSync(fd, pixels, 0, pixels.length, offset);
    const tiles = new Uint32Array(columns * rows);
    for (let y = 0; y < height; y += 1) {
      const line = y * stride;
      const tileRow = ((y / TILE) | 0) * columns;
      for (let x = 0; x < width; x += 1) {
        const index = tileRow + ((x / TILE) | 0);
        tiles[index] = Math.imul(tiles[index] ^ (words[line + x] & 0xffffff), 0x01000193) + 1;
      }
    }
    return tiles;
  }

  return { capture, close: () => closeSync(fd) };
}

/** How many tiles differ between two captures. */
export function tilesChanged(a, b) {
  let count = 0;
  for (let index = 0; index < a.length; index += 1) if (a[index] !== b[index]) count += 1;
  return count;
}

/** How many different tiles one capture holds (a blank or single-colour window holds very few). */
export function distinctTiles(tiles) {
  return new Set(tiles).size;
}
