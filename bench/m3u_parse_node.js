// The Node.js side of m3u_parse_bench: the npm package iptv-playlist-parser over the same playlist
// file. Prints each run's median and "median_ms=<value>". The package is not part of the repo:
// bench/install_node_packages.sh <folder> installs it (bench/run_all.sh does, into the build tree).
//
//   NODE_PATH=<dir>/node_modules node m3u_parse_node.js <playlist.m3u> [runs]
//   NODE_PATH=<dir>/node_modules node m3u_parse_node.js --memory <playlist.m3u>
//     reads and parses once, then prints "peak_kb=<VmHWM>", as the C++ side's child does.

'use strict';

// VmHWM of /proc/self/status, as the C++ side reads it.
const peakKb = () => /VmHWM:\s+(\d+)/.exec(require('fs').readFileSync('/proc/self/status', 'utf8'))[1];

const fs = require('fs');
const parser = require('iptv-playlist-parser');

if (process.argv[2] === '--memory') {
  const items = parser.parse(fs.readFileSync(process.argv[3], 'utf8')).items;
  console.log(`peak_kb=${peakKb()} entries=${items.length}`);
  process.exit(0);
}

const [playlistPath, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
// Read as text up front: the decoding of the bytes is not timed, which favours Node.
const text = fs.readFileSync(playlistPath, 'utf8');

parser.parse(text); // warm-up, as on the C++ side
const times = [];
let count = 0;
for (let i = 0; i < runs; ++i) {
  const start = process.hrtime.bigint();
  count = parser.parse(text).items.length;
  times.push(Number(process.hrtime.bigint() - start) / 1e6);
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`${'node iptv-playlist-parser'.padEnd(28)} median ${median.toFixed(1).padStart(8)} ms  min ${times[0]
  .toFixed(1)
  .padStart(8)} ms  (${count} entries)`);
console.log(`median_ms=${median}`);
