// The game's sound through Web Audio. The game itself keeps which voices are playing in game
// time (so nothing it decides waits on the browser); this file only makes them heard.
//
// Browsers keep sound off until a touch: the context is made and resumed in the first
// pointerup/touchend. Effects asked for before that are dropped (a burst of stale sounds at
// the first touch would be worse than none); loops and music start then. A hidden page
// suspends the whole context, so every sound stops and carries on where it was when shown.
// A phone may stop the context itself (a call, an alarm, another app taking the sound: iOS
// says "interrupted") and then lets only a touch start it again, so from then on the next
// touch resumes it. Sound follows the phone's silent switch, as parents expect: the session
// is an ambient one where the browser lets a page say so, and nothing plays through an
// <audio> element, which iOS would let through the switch.

var BASE = 'sounds/';
// An effect that could not start within this long after it was asked for is left out.
var LATE_SECONDS = 0.25;

var muted = false;
var index = null; // clip name -> {file, seconds, delay, loopStart?, loopEnd?}
var indexFailed = false;
var indexWaiters = [];
var clips = {}; // clip name -> {buffer, start, loopStart, loopEnd} once decoded
var loading = {};
var warned = {};
var ctx = null;
var master = null;
var output = null;
var decoder = null;
var voices = new Map();
var musicVoice = 0;
var frames = 0;
var loadingAll = false;

function now() {
  return performance.now() / 1000;
}

function warnOnce(key, text) {
  if (warned[key]) return;
  warned[key] = true;
  console.warn(text);
}

function fetchIndex() {
  fetch(BASE + 'index.json')
    .then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    })
    .then(function (json) {
      index = json;
    })
    .catch(function (e) {
      indexFailed = true;
      warnOnce(
        'index',
        'sound index could not be read, every sound counts as 1 s: ' +
          BASE +
          'index.json (' +
          e.message +
          ')',
      );
    })
    .then(function () {
      var waiters = indexWaiters;
      indexWaiters = [];
      waiters.forEach(function (f) {
        f();
      });
    });
}

function whenIndexed(f) {
  if (index || indexFailed) f();
  else indexWaiters.push(f);
}

// Decoding needs no running context, so clips are ready before the first touch.
function decoderContext() {
  if (ctx) return ctx;
  if (!decoder) {
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    decoder = new Offline(1, 1, 44100);
  }
  return decoder;
}

function decode(bytes) {
  var c = decoderContext();
  return new Promise(function (resolve, reject) {
    var p = c.decodeAudioData(bytes, resolve, reject);
    if (p && p.then) p.then(resolve, reject);
  });
}

// Decoders that do not trim the encoder's delay hand back near-silence in front of the
// first real sample; find out which kind this one is from the clip itself.
function leadOf(buffer, entry) {
  var wrap = entry.loopStart ? 2 * entry.loopStart : 0;
  var excess = buffer.duration - entry.seconds - wrap;
  if (!(entry.delay > 0) || excess < 0.9 * entry.delay) return 0;
  var data = buffer.getChannelData(0);
  var head = Math.floor(0.8 * entry.delay * buffer.sampleRate);
  var headPeak = 0,
    peak = 0;
  for (var i = 0; i < data.length; i++) {
    var a = Math.abs(data[i]);
    if (i < head && a > headPeak) headPeak = a;
    if (a > peak) peak = a;
  }
  return headPeak <= 0.05 * peak ? entry.delay : 0;
}

function load(clip) {
  if (muted || clips[clip] || loading[clip]) return;
  var entry = index && index[clip];
  if (!entry) return;
  loading[clip] = true;
  fetch(BASE + entry.file)
    .then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.arrayBuffer();
    })
    .then(decode)
    .then(function (buffer) {
      var lead = leadOf(buffer, entry);
      var first = (entry.loopStart || 0) + lead;
      clips[clip] = {
        buffer: buffer,
        start: first,
        seconds: entry.seconds,
        loopStart: first,
        loopEnd: first + entry.seconds,
      };
      delete loading[clip];
      voices.forEach(function (v) {
        if (v.clip === clip && !v.source) tryStart(v);
      });
    })
    .catch(function (e) {
      // Not marked as failed for good: the next play tries again (the network may
      // be back).
      delete loading[clip];
      warnOnce(
        'load:' + clip,
        'sound could not be loaded: ' +
          BASE +
          entry.file +
          ' (' +
          (e && e.message ? e.message : e) +
          ')',
      );
      voices.forEach(function (v) {
        if (v.clip === clip && !v.source && !v.loop) voices.delete(v.id);
      });
    });
}

function loadAll() {
  if (loadingAll || muted) return;
  loadingAll = true;
  whenIndexed(function () {
    if (index) Object.keys(index).forEach(load);
  });
}

function running() {
  return ctx && ctx.state === 'running' && !document.hidden;
}

function tryStart(v) {
  var c = clips[v.clip];
  if (!c) {
    load(v.clip);
    return;
  }
  if (!running()) return;
  if (!v.loop && now() - v.askedAt > LATE_SECONDS) {
    voices.delete(v.id);
    return;
  }
  var source = ctx.createBufferSource();
  source.buffer = c.buffer;
  var gain = ctx.createGain();
  gain.gain.value = v.volume;
  source.connect(gain);
  gain.connect(master);
  if (v.loop) {
    source.loop = true;
    source.loopStart = c.loopStart;
    source.loopEnd = c.loopEnd;
    source.start(0, c.start);
  } else {
    source.start(0, c.start, c.seconds);
    source.onended = function () {
      if (voices.get(v.id) === v) voices.delete(v.id);
      gain.disconnect();
    };
  }
  v.source = source;
  v.gain = gain;
}

function silence(v) {
  if (v.source) {
    try {
      v.source.stop();
    } catch (e) {
      // Already ended: nothing to stop.
    }
    v.gain.disconnect();
  }
  voices.delete(v.id);
  if (musicVoice === v.id) musicVoice = 0;
}

function makeContext() {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  if (navigator.audioSession) {
    try {
      navigator.audioSession.type = 'ambient';
    } catch (e) {
      // A browser that refuses the type plays with its own default.
    }
  }
  ctx = new Context();
  master = ctx.createGain();
  // Several loud effects over the music can add up past full scale: a soft knee and a
  // quick, firm ratio near the top keep the mix from clipping on a phone's speaker.
  master.gain.value = 0.9;
  output = ctx.createDynamicsCompressor();
  output.threshold.value = -10;
  output.knee.value = 8;
  output.ratio.value = 12;
  output.attack.value = 0.003;
  output.release.value = 0.25;
  master.connect(output);
  output.connect(ctx.destination);
  ctx.onstatechange = onStateChange;
}

// Stopped while the page is in view: not by us (a hidden page is), so by the phone.
function onStateChange() {
  if (!ctx) return; // closed for a muted game
  if (ctx.state !== 'running' && !document.hidden) listenForUnlock();
  startWaiting();
}

function startWaiting() {
  if (!running()) return;
  voices.forEach(function (v) {
    if (!v.source) tryStart(v);
  });
}

function unlock() {
  if (muted) return removeUnlock();
  if (!ctx) makeContext();
  if (!ctx) return removeUnlock();
  if (!document.hidden && ctx.state !== 'running') {
    var p = ctx.resume();
    if (p && p.then) p.then(startWaiting, function () {});
  }
  // Some browsers resume only on a later gesture: keep listening until it runs.
  if (ctx.state === 'running') {
    removeUnlock();
    startWaiting();
  }
}

var unlockEvents = ['pointerup', 'touchend', 'mouseup', 'keydown'];

function removeUnlock() {
  unlockEvents.forEach(function (name) {
    window.removeEventListener(name, unlock, true);
  });
}

function listenForUnlock() {
  if (muted) return;
  unlockEvents.forEach(function (name) {
    window.addEventListener(name, unlock, { capture: true, passive: true });
  });
}

function onVisibility() {
  if (!ctx) return;
  if (document.hidden) {
    ctx.suspend();
  } else {
    // Some browsers let a page resume only inside a touch: then the next one does.
    var p = ctx.resume();
    if (p && p.then) p.then(startWaiting, function () {});
    if (ctx.state !== 'running') listenForUnlock();
  }
}

// Listening starts with the page, not with the game: a press while the game is still
// loading is a gesture too, and on some browsers the only one for a while.
listenForUnlock();
document.addEventListener('visibilitychange', onVisibility);

window.jmAudio = {
  // Called once by the game before its first frame; fetching the index starts at once,
  // the clips only after the first frame is drawn. A muted game makes no sound at all.
  init: function (mute) {
    muted = !!mute;
    fetchIndex();
    if (!muted) return;
    removeUnlock();
    if (ctx) ctx.close();
    ctx = null;
  },

  // The clip's length in seconds; -1 while the index is on its way, -2 for a clip the
  // site does not have.
  length: function (clip) {
    if (indexFailed) return 1;
    if (!index) return -1;
    var entry = index[clip];
    if (!entry) {
      warnOnce('missing:' + clip, 'sound not found: ' + clip);
      return -2;
    }
    return entry.seconds;
  },

  play: function (id, clip, volume, loop, stream) {
    if (muted) return;
    if (stream && musicVoice) {
      var old = voices.get(musicVoice);
      if (old) silence(old);
    }
    var v = {
      id: id,
      clip: clip,
      volume: volume,
      loop: loop,
      stream: stream,
      askedAt: now(),
      source: null,
      gain: null,
    };
    voices.set(id, v);
    if (stream) musicVoice = id;
    tryStart(v);
  },

  stop: function (id) {
    var v = voices.get(id);
    if (v) silence(v);
  },

  setVolume: function (id, volume) {
    var v = voices.get(id);
    if (!v) return;
    v.volume = volume;
    if (v.gain) v.gain.gain.setTargetAtTime(volume, ctx.currentTime, 0.015);
  },

  // Each game frame. The second one comes after the first frame is on screen: only then
  // do the clips start downloading, so they never hold it back.
  advance: function () {
    if (++frames === 2) setTimeout(loadAll, 0);
    var t = now();
    voices.forEach(function (v) {
      if (!v.source && !v.loop && t - v.askedAt > LATE_SECONDS) voices.delete(v.id);
    });
  },

  // For tests and tools: the node everything passes through last, and the context.
  get output() {
    return output;
  },
  get context() {
    return ctx;
  },
  // Voices heard now (started and not ended).
  get sounding() {
    var n = 0;
    voices.forEach(function (v) {
      if (v.source) n++;
    });
    return n;
  },
  get loaded() {
    return Object.keys(clips).length;
  },
  // A decoded clip and where it really starts and loops in its buffer, or null.
  decoded: function (clip) {
    return clips[clip] || null;
  },
};
