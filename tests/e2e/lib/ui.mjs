// Driving the real window's interface through WebDriver as a user would: clicks on elements, on buttons named by
// their text, waiting for a text to show, and where things are drawn.
import assert from 'node:assert/strict';
import { measureCanvas } from './canvas.mjs';
import { waitFor } from './processes.mjs';

export async function click(session, css) {
  await session.send('POST', `/element/${await session.findElement(css)}/click`, {});
}

/** Clicks the button or menu item inside `container` (a CSS selector) whose text, trimmed, is exactly `text`. */
export async function clickButton(session, container, text) {
  const marked = await session.execute(
    `const [container, text] = arguments;
     document.querySelectorAll('[data-e2e-click]').forEach((element) => element.removeAttribute('data-e2e-click'));
     const button = [...document.querySelectorAll(container + ' button, ' + container + ' [role="menuitem"]')]
       .find((element) => element.textContent.trim() === text);
     if (!button) return false;
     button.setAttribute('data-e2e-click', '');
     return true;`,
    [container, text],
  );
  assert.ok(marked, `a button "${text}" in ${container}`);
  await click(session, '[data-e2e-click]');
}

/** The text of the first element matching `css`, or null when there is none. */
export function textOf(session, css) {
  return session.execute('return document.querySelector(arguments[0])?.textContent ?? null;', [css]);
}

/** Waits until the element matching `css` reads `text`; fails naming what it read last. */
export async function waitForText(session, css, text, timeoutMs = 10000) {
  let last = null;
  await waitFor(
    async () => {
      last = await textOf(session, css);
      return last === text;
    },
    { message: `"${text}" in ${css}`, timeoutMs },
  ).catch(() => assert.fail(`${css} stayed ${JSON.stringify(last)}, not ${JSON.stringify(text)}`));
}

/** Whether an element matches `css`. */
export function isPresent(session, css) {
  return session.execute('return document.querySelector(arguments[0]) !== null;', [css]);
}

/** The centre of the first element matching `css`, in viewport pixels. */
export async function centreOf(session, css) {
  const rect = await session.elementRect(await session.findElement(css));
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

/** The drawn board and its cards (see measureCanvas). */
export function measureBoard(session) {
  return session.execute(`return (${measureCanvas})();`);
}

/** The drawn card `id`: { id, box }. */
export async function drawnCard(session, id) {
  return (await measureBoard(session)).cards.find((card) => card.id === id);
}
