// The Node.js side of live_streams_bench: JSON.parse plus the same field mapping into channel
// records, over the same body file. Prints each run and "median_ms=<value>".
//
//   node live_streams_node.js <body.json> [runs]
//   node live_streams_node.js --memory <body.json>
//     reads and decodes once, then prints "peak_kb=<VmHWM>", as the C++ side's child does.

'use strict';

// VmHWM of /proc/self/status, as the C++ side reads it.
const peakKb = () => /VmHWM:\s+(\d+)/.exec(require('fs').readFileSync('/proc/self/status', 'utf8'))[1];

const fs = require('fs');

const memoryOnly = process.argv[2] === '--memory';
const [bodyPath, runsText] = process.argv.slice(memoryOnly ? 3 : 2);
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

function toChannel(o) {
  return {
    stream_id: integer(o.stream_id) ?? 0,
    name: text(o.name) ?? '',
    container_extension: text(o.container_extension) ?? '',
    episode_id: integer(o.episode_id),
    stream_type: text(o.stream_type),
    is_adaptive: integer(o.is_adaptive),
    is_adult: integer(o.is_adult),
    direct_time_shift: textForm(o.direct_time_shift) ?? '0',
    stream_title: textForm(o.stream_title),
    category_id: integer(o.category_id) ?? 0,
    custom_rating: textForm(o.custom_rating),
    stream_display_icon: textForm(o.stream_display_icon),
    stream_url: textForm(o.stream_url) ?? '',
    added: textForm(o.added),
    category_info: textForm(o.category_info),
    direct_source: textForm(o.direct_source),
    stream_icon: textForm(o.stream_icon) ?? '',
  };
}

function decode() {
  const list = JSON.parse(body);
  const channels = [];
  for (const item of list) {
    if (item !== null && typeof item === 'object' && !Array.isArray(item)) channels.push(toChannel(item));
  }
  return channels;
}

if (memoryOnly) {
  const channels = decode();
  console.log(`peak_kb=${peakKb()} channels=${channels.length}`);
  process.exit(0);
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
  .padStart(7)} ms  (${count} channels)`);
console.log(`median_ms=${median}`);
