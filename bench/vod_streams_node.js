// The Node.js side of vod_streams_bench: JSON.parse plus the same field mapping into catalogue
// items (provider prefix stripped, year from the title when absent), over the same body file.
// Prints each run's median and "median_ms=<value>".
//
//   node vod_streams_node.js <body.json> [runs]

'use strict';

const fs = require('fs');

const [bodyPath, runsText] = process.argv.slice(2);
const runs = Number(runsText || 10);
// Read as text up front: the decoding of the bytes is not timed, which favours Node.
const body = fs.readFileSync(bodyPath, 'utf8');

const absent = (v) => v === null || v === undefined;
const text = (v) => (typeof v === 'string' ? v : undefined);
const textForm = (v) => (absent(v) ? undefined : typeof v === 'object' ? JSON.stringify(v) : String(v));
const integer = (v) => {
  if (typeof v === 'number') return Number.isInteger(v) ? v : undefined;
  if (typeof v === 'string' && /^\s*[+-]?\d+\s*$/.test(v)) return parseInt(v, 10);
  return undefined;
};
const prefix = /^(\[[a-zA-Z0-9\-]+\]|\([a-zA-Z0-9\-]+\)|\|[a-zA-Z0-9\-]+\||[a-zA-Z0-9\-]+:)\s*/;
const yearWord = /\b(19|20)\d{2}\b/;
const first = (...values) => values.find((v) => !absent(v));

function toItem(m) {
  const info = m.info !== null && typeof m.info === 'object' ? m.info : {};
  const name = (text(m.name) ?? '').replace(prefix, '').trim();
  let year = textForm(first(m.year, m.releaseDate, info.year));
  if (!year) year = (yearWord.exec(name) || [undefined])[0];
  return {
    id: integer(textForm(first(m.stream_id, m.movie_id, m.series_id))) ?? 0,
    name,
    ext: text(m.container_extension) ?? '',
    catId: integer(textForm(m.category_id)) ?? 0,
    rating: textForm(m.rating),
    img: text(first(m.stream_icon, m.cover, m.movie_image)),
    plot: text(first(m.plot, info.plot_outline, m.plot_outline)),
    year,
    dur: textForm(first(m.episode_run_time, info.duration, info.episode_run_time)) ?? '',
    dir: text(first(m.director, info.director)) ?? '',
    cast: text(first(m.cast, info.cast)) ?? '',
    genre: text(first(m.genre, info.genre)) ?? '',
    isMovie: true,
  };
}

function decode() {
  const list = JSON.parse(body);
  const items = [];
  for (const m of list) {
    if (m !== null && typeof m === 'object' && !Array.isArray(m)) items.push(toItem(m));
  }
  return items;
}

decode(); // warm-up, as on the C++ side
const times = [];
let count = 0;
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  count = decode().length;
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`${'node JSON.parse + mapping'.padEnd(36)} median ${median.toFixed(1).padStart(7)} ms  min ${times[0]
  .toFixed(1)
  .padStart(7)} ms  (${count} items)`);
console.log(`median_ms=${median}`);
