// Page start-up: the game's module set up for this page, its code fetched and started by us so
// that a failed or damaged download ends on the page's message instead of a black screen, and
// the hold on the game's start until the drawing side knows where it paints. The state of the
// run (window.jm) and the message page are the HTML's own.
var page = window.jmPage || {
  fail: function (why) {
    console.warn('juicemaker: ' + why);
  },
};
var WASM = ((window.jm && window.jm.code) || 'juicemaker') + '.wasm'; // the build the page chose

// The stored answers (the privacy question) must outlast days away: browsers that clear a
// site's storage when space runs short, or after a week unvisited, keep it when asked to.
if (navigator.storage && navigator.storage.persist) {
  navigator.storage
    .persisted()
    .then(function (kept) {
      return kept || navigator.storage.persist();
    })
    .then(
      function (kept) {
        window.jm.storage = kept ? 'persistent' : 'best-effort';
      },
      function () {
        window.jm.storage = 'best-effort';
      },
    );
} else {
  window.jm.storage = 'unavailable';
}

// Streaming compiles while the bytes arrive; a host that sends another type gets the slower
// way rather than a refusal.
function compile(response) {
  var type = response.headers.get('Content-Type') || '';
  if (WebAssembly.compileStreaming && /^application\/wasm\b/.test(type))
    return WebAssembly.compileStreaming(response);
  return response.arrayBuffer().then(function (bytes) {
    return WebAssembly.compile(bytes);
  });
}

function damaged(e) {
  return new Error(WASM + ' arrived damaged or broke off (' + e + ')');
}

// The code is fetched and compiled from the moment this script runs: the game's script, the
// drawing side and the first scene's pictures take the page's main thread meanwhile, and the
// compiler works beside them instead of after them (a third of a second on a slowed phone).
var compiled = fetch(WASM, { credentials: 'same-origin' }).then(
  function (response) {
    if (!response.ok) throw new Error(WASM + ': HTTP ' + response.status);
    return compile(response).catch(function (e) {
      throw damaged(e);
    });
  },
  function (e) {
    throw new Error(WASM + ' did not arrive (' + e + ')');
  },
);
compiled.catch(function () {}); // told when the game asks for its code

function loadCode(imports, receive) {
  compiled
    .then(function (module) {
      return WebAssembly.instantiate(module, imports).then(
        function (instance) {
          return { instance: instance, module: module };
        },
        function (e) {
          throw damaged(e);
        },
      );
    })
    .then(
      function (made) {
        receive(made.instance, made.module);
      },
      function (e) {
        page.fail(e.message);
      },
    );
}

var Module = (window.Module = window.Module || {});
Module.canvas = document.getElementById('jm-canvas');
Module.print = function (line) {
  console.log(line);
};
Module.printErr = function (line) {
  console.warn(line);
};
Module.onAbort = function (what) {
  page.fail('the game stopped: ' + what);
};
Module.instantiateWasm = function (imports, receive) {
  loadCode(imports, receive);
  return {}; // the exports come later, through receive
};
Module.preRun = [
  function () {
    // A page that has already failed (a script that did not arrive) keeps its message.
    if (window.jm.status === 'error') {
      Module.addRunDependency('jm-failed');
      return;
    }
    // The wasm downloads and compiles meanwhile; only the run waits.
    var canvas = window.jmCanvas;
    if (!canvas || !canvas.ready) return;
    Module.addRunDependency('jm-canvas-ready');
    // Nor does one that failed meanwhile (a download that stopped arriving).
    function go() {
      if (window.jm.status !== 'error') Module.removeRunDependency('jm-canvas-ready');
    }
    Promise.resolve(canvas.ready).then(go, function (error) {
      // The page paints its frames itself; the game still plays.
      console.warn('juicemaker: the drawing side did not get ready: ' + error);
      go();
    });
  },
];
