// The Node.js side of xtream_live_channels_bench: fetch the get_live_streams URL from the fixture and
// JSON.parse the body, timed together. Prints each run's median and "median_ms=<value>".
//
//   node xtream_live_channels_node.js <url> [runs]
//   node xtream_live_channels_node.js --memory <url>
//     fetches and parses once, then prints "peak_kb=<VmHWM>", as the C++ side's child does.

'use strict';

// VmHWM of /proc/self/status, as the C++ side reads it.
const peakKb = () => /VmHWM:\s+(\d+)/.exec(require('fs').readFileSync('/proc/self/status', 'utf8'))[1];

const memoryOnly = process.argv[2] === '--memory';
const [url, runsText] = process.argv.slice(memoryOnly ? 3 : 2);
const runs = Number(runsText || 10);

async function fetchAndParse() {
  const response = await fetch(url);
  const list = JSON.parse(await response.text());
  return list.length;
}

(async () => {
  if (memoryOnly) {
    const count = await fetchAndParse();
    console.log(`peak_kb=${peakKb()} channels=${count}`);
    return;
  }
  await fetchAndParse(); // warm-up, as on the C++ side
  const times = [];
  let count = 0;
  for (let i = 0; i < runs; ++i) {
    const start = process.hrtime.bigint();
    count = await fetchAndParse();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${'node fetch + JSON.parse'.padEnd(36)} median ${median.toFixed(1).padStart(7)} ms  min ${times[0]
    .toFixed(1)
    .padStart(7)} ms  (${count} channels)`);
  console.log(`median_ms=${median}`);
})().catch((error) => {
  console.error(String(error));
  process.exit(1);
});
