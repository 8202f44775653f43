// A small HTTP server of a test's own on 127.0.0.1 at a free port, standing in for a site on the web.
import { createServer } from 'node:http';

/** Starts a server answering with `handler`; resolves with its address (without a closing "/") and `stop()`. */
export async function startLocalServer(handler) {
  const server = createServer(handler);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${server.address().port}`,
    stop: () => new Promise((resolve) => server.close(resolve)),
  };
}
