// Reading a Chromium trace and a V8 CPU profile of one scene down to a few lines: where the
// page's main thread spent its time, by trace event (self time, nested events taken out) and
// by JavaScript or wasm function.

const top = 14;
const pad = (s, n) => String(s).padEnd(n);
const share = (part, whole) => `${((100 * part) / whole).toFixed(1).padStart(5)} %`;

// The renderer's main thread that did the most: the game's page (the worker runs elsewhere).
function mainThread(events) {
  const named = events.filter(
    (e) => e.ph === 'M' && e.name === 'thread_name' && e.args?.name === 'CrRendererMain',
  );
  let best = null,
    most = -1;
  for (const t of named) {
    const n = events.reduce(
      (k, e) => k + (e.pid === t.pid && e.tid === t.tid && e.ph === 'X' ? 1 : 0),
      0,
    );
    if (n > most) {
      best = t;
      most = n;
    }
  }
  return best;
}

// Complete events of one thread, as [start, end, name] in microseconds; begin/end pairs too.
function spans(events, thread) {
  const out = [],
    open = [];
  for (const e of events) {
    if (e.pid !== thread.pid || e.tid !== thread.tid) continue;
    if (e.ph === 'X' && e.dur > 0) out.push([e.ts, e.ts + e.dur, e.name]);
    else if (e.ph === 'B') open.push(e);
    else if (e.ph === 'E') {
      const b = open.pop();
      if (b) out.push([b.ts, e.ts, b.name]);
    }
  }
  return out.sort((a, b) => a[0] - b[0] || b[1] - a[1]);
}

export function summariseTrace(trace) {
  const events = trace.traceEvents ?? trace;
  const thread = mainThread(events);
  if (!thread) return '  (no renderer main thread in the trace)';
  const list = spans(events, thread);
  if (!list.length) return '  (no events on the main thread)';
  const from = list[0][0],
    to = Math.max(...list.map((s) => s[1]));
  // Self time: each span's length less that of the spans directly inside it.
  const self = new Map(),
    count = new Map();
  const stack = [];
  let busy = 0;
  const close = (until) => {
    while (stack.length && stack.at(-1).end <= until) stack.pop();
  };
  for (const [start, end, name] of list) {
    close(start);
    const parent = stack.at(-1);
    if (parent) self.set(parent.name, self.get(parent.name) - (Math.min(end, parent.end) - start));
    else busy += end - start;
    self.set(name, (self.get(name) ?? 0) + (end - start));
    count.set(name, (count.get(name) ?? 0) + 1);
    stack.push({ name, end });
  }
  const wall = to - from;
  const lines = [
    `  main thread: ${(wall / 1000).toFixed(0)} ms traced, busy ${share(busy, wall)} (outermost events)`,
    '  trace event (self time)                      ms      share   count',
  ];
  for (const [name, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top)) {
    lines.push(
      `    ${pad(name.slice(0, 40), 40)} ${(us / 1000).toFixed(0).padStart(7)} ${share(us, wall)} ${String(count.get(name)).padStart(7)}`,
    );
  }
  return lines.join('\n');
}

function where(frame) {
  const url = frame.url || '';
  if (url.startsWith('wasm://')) return 'wasm';
  const file = url.split('/').pop().split('?')[0];
  return file ? `${file}:${frame.lineNumber + 1}` : '';
}

export function summariseProfile(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const self = new Map(),
    groups = new Map();
  let total = 0;
  // Each sample stands for the time until the next one.
  for (let i = 0; i < profile.samples.length; ++i) {
    const dt = i + 1 < profile.timeDeltas.length ? profile.timeDeltas[i + 1] : 0;
    if (dt <= 0) continue;
    const f = byId.get(profile.samples[i]).callFrame;
    const key = `${f.functionName || '(anonymous)'} ${where(f)}`.trim();
    self.set(key, (self.get(key) ?? 0) + dt);
    const loc = where(f);
    const group = f.functionName.startsWith('(')
      ? f.functionName
      : loc === 'wasm'
        ? 'wasm'
        : loc
          ? loc.split(':')[0]
          : 'native / other';
    groups.set(group, (groups.get(group) ?? 0) + dt);
    total += dt;
  }
  if (total === 0) return '  (no samples)';
  const lines = [
    '  by where (self time)          ' +
      [...groups]
        .sort((a, b) => b[1] - a[1])
        .map(([g, us]) => `${g} ${share(us, total).trim()}`)
        .join(', '),
    '  function (self time)                                         ms      share',
  ];
  for (const [key, us] of [...self].sort((a, b) => b[1] - a[1]).slice(0, top)) {
    lines.push(
      `    ${pad(key.slice(0, 56), 56)} ${(us / 1000).toFixed(0).padStart(7)} ${share(us, total)}`,
    );
  }
  return lines.join('\n');
}
