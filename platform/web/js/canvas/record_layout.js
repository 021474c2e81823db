// The record layout is the wasm side's: it sends the field names once and this side reads by
// name, so the two never have to be kept in step by hand.

export let F = null; // record field name -> index
export let H = null; // header field name -> index
export let KIND = null;
export let OP = null;
export let FIELDS = 0; // numbers in one record
export let OUTPUT = null; // {width, height}: the backing store planned for before any is known
export let given = null; // the layout as sent, for the painter

export function setLayout(l) {
  given = l;
  F = {};
  H = {};
  l.record.forEach(function (name, i) {
    F[name] = i;
  });
  l.header.forEach(function (name, i) {
    H[name] = i;
  });
  FIELDS = l.record.length;
  KIND = l.kinds;
  OP = l.ops;
  OUTPUT = l.output;
}
