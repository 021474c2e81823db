// The site's own static server (web/serve.mjs) on a free port of 127.0.0.1, for the tests and
// benchmarks: its root can be swapped while it runs (a new version of the site), and it
// remembers what was asked (`requests`, every path) and how it answered (`answered`: the
// status, and for a whole file sent, that file's path below the root).
import { relative, sep } from 'node:path';
import { serve as serveSite } from '../../../web/serve.mjs';

export async function serve(root) {
  const state = { root, requests: [], answered: [] };
  const server = await serveSite(() => state.root, 0, '127.0.0.1', (path) => state.requests.push(path));
  server.prependListener('request', (req, res) => {
    res.on('finish', () => {
      const answer = { url: req.url, status: res.statusCode, file: null };
      const sent = res.jmFile;
      if (req.method === 'GET' && res.statusCode === 200 && sent) {
        const inSite = relative(state.root, sent);
        if (!inSite.startsWith('..')) answer.file = inSite.split(sep).join('/');
      }
      state.answered.push(answer);
    });
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    setRoot(dir) { state.root = dir; },
    get requests() { return state.requests; },
    get answered() { return state.answered; },
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}
