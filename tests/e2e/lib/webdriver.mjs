// WebKitWebDriver on a free port of 127.0.0.1, and a small W3C WebDriver client over fetch.
import { freePort, startProcess, stopProcess, waitFor } from './processes.mjs';

const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

/**
 * Starts WebKitWebDriver with `env` (the environment every program it launches inherits); with `target`
 * ("address:port") it drives the program already running with its automation server there instead.
 */
export async function startWebDriver({ env, target }) {
  const port = await freePort();
  const args = [`--port=${port}`, '--host=127.0.0.1', ...(target ? [`--target=${target}`] : [])];
  const child = startProcess('WebKitWebDriver', args, { env });
  const url = `http://127.0.0.1:${port}`;
  await waitFor(
    async () => {
      if (child.exitCode !== null) throw new Error(`WebKitWebDriver ended: ${child.output()}`);
      const response = await fetch(`${url}/status`);
      return response.ok;
    },
    { message: 'WebKitWebDriver to listen', timeoutMs: 10000 },
  );
  return { url, output: () => child.output(), stop: () => stopProcess(child) };
}

class WebDriverError extends Error {
  constructor(error, message) {
    super(`${error}: ${message}`);
    this.error = error;
  }
}

// Longest wait for one command's answer; starting the program is the slowest command.
const COMMAND_TIMEOUT_MS = 60000;

async function command(url, method, body) {
  const response = await fetch(url, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(COMMAND_TIMEOUT_MS),
  }).catch((error) => {
    const reason = error.name === 'TimeoutError' ? `no answer within ${COMMAND_TIMEOUT_MS / 1000} s` : error.message;
    throw new WebDriverError('no answer', `${method} ${url}: ${reason}`);
  });
  const text = await response.text();
  let payload;
  try {
    payload = JSON.parse(text);
  } catch {
    throw new WebDriverError('invalid response', `${response.status} ${text}`);
  }
  const { value } = payload;
  if (!response.ok || (value && typeof value === 'object' && 'error' in value)) {
    throw new WebDriverError(value?.error ?? String(response.status), value?.message ?? text);
  }
  return value;
}

/** One WebDriver session, that is one running copy of the driven program. */
export class WebDriverSession {
  static async create(driverUrl, capabilities) {
    const value = await command(`${driverUrl}/session`, 'POST', { capabilities });
    return new WebDriverSession(driverUrl, value.sessionId);
  }

  constructor(driverUrl, id) {
    this.base = `${driverUrl}/session/${id}`;
    this.id = id;
  }

  send(method, path, body) {
    return command(`${this.base}${path}`, method, body);
  }

  /** Runs a function body in the page (`arguments` holds `args`) and returns its JSON result. */
  execute(script, args = []) {
    return this.send('POST', '/execute/sync', { script, args });
  }

  /** Runs an async script; its last argument is the callback that completes it. */
  executeAsync(script, args = []) {
    return this.send('POST', '/execute/async', { script, args });
  }

  title() {
    return this.send('GET', '/title');
  }

  currentUrl() {
    return this.send('GET', '/url');
  }

  navigate(url) {
    return this.send('POST', '/url', { url });
  }

  async findElement(css) {
    const value = await this.send('POST', '/element', { using: 'css selector', value: css });
    return value[ELEMENT_KEY];
  }

  /** Types `text` into the element; for a file input, `text` is the path of the file to choose. */
  sendKeys(elementId, text) {
    return this.send('POST', `/element/${elementId}/value`, { text });
  }

  elementRect(elementId) {
    return this.send('GET', `/element/${elementId}/rect`);
  }

  /**
   * Presses the mouse at (x, y) of the viewport, moves it by (dx, dy) in `steps` moves of `stepMs` each and
   * releases it.
   */
  async dragBy({ x, y }, { dx, dy }, { steps = 20, stepMs = 16 } = {}) {
    const moves = Array.from({ length: steps }, (_, index) => ({
      type: 'pointerMove',
      duration: stepMs,
      origin: 'viewport',
      x: Math.round(x + (dx * (index + 1)) / steps),
      y: Math.round(y + (dy * (index + 1)) / steps),
    }));
    await this.send('POST', '/actions', {
      actions: [
        {
          type: 'pointer',
          id: 'mouse',
          parameters: { pointerType: 'mouse' },
          actions: [
            { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) },
            { type: 'pointerDown', button: 0 },
            ...moves,
            { type: 'pointerUp', button: 0 },
          ],
        },
      ],
    });
    await this.send('DELETE', '/actions');
  }

  delete() {
    return this.send('DELETE', '');
  }
}
