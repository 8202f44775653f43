// Pointer input through the X server, as a real mouse gives it (build/x_input), at viewport coordinates of the
// page driven by `session`.
import { execFile } from 'node:child_process';
import { promisify } from 'node:util';
import { xInputTool } from './paths.mjs';

const run = promisify(execFile);

/**
 * Performs `steps` on `display`: { move: {x, y} } in viewport pixels, { down: button }, { up: button } (1 primary,
 * 3 secondary) and { pause: ms }.
 */
export async function xPointer(session, display, steps) {
  const [left, top] = await session.execute('return [window.screenX, window.screenY + window.outerHeight - window.innerHeight];');
  const args = steps.flatMap((step) => {
    if (step.move) return ['move', String(Math.round(left + step.move.x)), String(Math.round(top + step.move.y))];
    if (step.down) return ['down', String(step.down)];
    if (step.up) return ['up', String(step.up)];
    return ['pause', String(step.pause)];
  });
  await run(xInputTool, args, { env: { ...process.env, DISPLAY: display } });
}

/** Gives the keyboard focus of `display` to no window ("none") or to the window under the pointer ("pointer"). */
export async function xFocus(display, target) {
  await run(xInputTool, ['focus', target], { env: { ...process.env, DISPLAY: display } });
}
