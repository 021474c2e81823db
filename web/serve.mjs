// The local static server of ./play-web: node web/serve.mjs [SITE] [PORT]
// Serves one folder on 127.0.0.1 only, with the MIME types browsers insist on (wasm streaming
// compiles only application/wasm) and no caching, so a rebuilt site is what the next load gets;
// the offline worker does the keeping.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.otf': 'font/otf',
  '.ttf': 'font/ttf',
  '.woff2': 'font/woff2',
  '.opus': 'audio/ogg',
  '.ogg': 'audio/ogg',
  '.oga': 'audio/ogg',
  '.mp3': 'audio/mpeg',
  '.m4a': 'audio/mp4',
  '.wav': 'audio/wav',
  '.data': 'application/octet-stream',
};

// `root` is a folder, or a function naming the folder at each request (the tests swap in a new
// version of the site while the server runs); `onRequest` hears every path asked for.
export function serve(root, port = 0, host = '127.0.0.1', onRequest = null) {
  const rootNow = typeof root === 'function' ? root : () => root;
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad address\n');
      return;
    }
    onRequest?.(path);
    const base = resolve(rootNow());
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    let file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end('outside the site\n');
      return;
    }
    let info;
    try {
      info = statSync(file);
      if (info.isDirectory()) {
        file = join(file, 'index.html');
        info = statSync(file);
      }
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    res.jmFile = file; // which file went out, for those listening to the server
    res.writeHead(200, {
      'Content-Type': types[extname(file).toLowerCase()] || 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
    if (req.method === 'HEAD') res.end();
    else createReadStream(file).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2] || 'build-web/site';
  const port = Number(process.argv[3] || process.env.PORT || 8080);
  try {
    statSync(join(root, 'index.html'));
  } catch {
    console.error(
      `serve: ${root}/index.html is missing (build the site first: scripts/build-web.sh)`,
    );
    process.exit(1);
  }
  serve(root, port).then(
    (server) => console.log(`Juice Maker: http://127.0.0.1:${server.address().port}/`),
    (e) => {
      console.error(`serve: cannot listen on 127.0.0.1:${port}: ${e.message}`);
      process.exit(1);
    },
  );
}
