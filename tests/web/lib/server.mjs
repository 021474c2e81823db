// The site's own static server (web/serve.mjs) on a free port of 127.0.0.1, for the tests and
// benchmarks: its root can be swapped while it runs (a new version of the site), and it
// remembers what was asked.
import { serve as serveSite } from '../../../web/serve.mjs';

export async function serve(root) {
  const state = { root, requests: [] };
  const server = await serveSite(() => state.root, 0, '127.0.0.1', (path) => state.requests.push(path));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    setRoot(dir) { state.root = dir; },
    get requests() { return state.requests; },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
