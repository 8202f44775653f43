// Answers a browser context's requests for the local model runtime's address (127.0.0.1:11434) from the stub
// runtime on its own port, as the real runtime would answer a loopback page.

const RUNTIME = '127.0.0.1:11434';

/** `stubPort()` gives the stub's current port; a stub that is down leaves the request refused. */
export async function forwardRuntime(context, stubPort) {
  await context.route(
    (url) => url.host === RUNTIME,
    async (route) => {
      const request = route.request();
      const origin = request.headers().origin;
      let response;
      try {
        response = await route.fetch({ url: request.url().replace(RUNTIME, `127.0.0.1:${stubPort()}`) });
      } catch {
        await route.abort('connectionrefused');
        return;
      }
      const headers = { ...response.headers(), ...(origin ? { 'access-control-allow-origin': origin } : {}) };
      await route.fulfill({ response, headers });
    },
  );
}
