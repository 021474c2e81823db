// The site's own static server (web/serve.mjs) on a free port of 127.0.0.1, for the tests and
// benchmarks: its root can be swapped while it runs (a new version of the site), and it
// remembers what was asked (`requests`, every path) and how it answered (`answered`: the
// status, and for a whole file sent, that file's path below the root). A test can answer one
// path itself (`answer`).
import { relative, sep } from 'node:path';
import { serve as serveSite } from '../../../web/serve.mjs';

export async function serve(root) {
  const state = { root, requests: [], answered: [], answers: new Map() };
  const server = await serveSite(
    () => state.root,
    0,
    '127.0.0.1',
    (path) => state.requests.push(path),
  );
  // A path can be answered by a test's own handler instead (a file that arrives in a way no
  // static host would send it).
  const [fromSite] = server.listeners('request');
  server.removeAllListeners('request');
  server.on('request', (req, res) => {
    const own = state.answers.get(new URL(req.url, 'http://x').pathname);
    if (!own) return fromSite(req, res);
    state.requests.push(new URL(req.url, 'http://x').pathname);
    return own(req, res, state.root);
  });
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
    setRoot(dir) {
      state.root = dir;
    },
    // handler(req, res, root) answers `path` (e.g. '/pictures.json') from now on; null: the site does.
    answer(path, handler) {
      if (handler) state.answers.set(path, handler);
      else state.answers.delete(path);
    },
    get requests() {
      return state.requests;
    },
    get answered() {
      return state.answered;
    },
    close: () =>
      new Promise((resolve) => {
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
