// Lighthouse's view of the page on a phone: its mobile form factor and
// default throttling, the page alone (?seul), several runs each in a new
// Chromium, with the median of each score and of the figures behind the
// performance score. A benchmark, never a test: Lighthouse's figures move
// with the machine's load. Given another build of the site
// (PENDU_BENCH_BEFORE, a folder), each run audits it too, in turn.
//   node bench/lighthouse.mjs     (bench/web.sh builds the site and
//                                  installs Lighthouse first)
import { createRequire } from 'node:module';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumPath, serveSite } from '../tests/web/browser.mjs';

const modules = process.env.PENDU_LIGHTHOUSE_MODULES ?? 'build-web/bench/lighthouse/node_modules';
const runs = Number(process.env.PENDU_LIGHTHOUSE_RUNS ?? 3);

// Lighthouse and its launcher are ES modules: imported from where the
// benchmark installed them, by the path their package names.
const require = createRequire(path.resolve(modules, 'x.js'));
const importPackage = (name) => import(pathToFileURL(require.resolve(name)).href);
const { default: lighthouse } = await importPackage('lighthouse');
const chromeLauncher = await importPackage('chrome-launcher');

const categories = ['performance', 'accessibility', 'best-practices'];
// The figures behind the performance score, in milliseconds but the last.
const metrics = {
  'first-contentful-paint': 'first contentful paint',
  'largest-contentful-paint': 'largest contentful paint',
  'total-blocking-time': 'total blocking time',
  'speed-index': 'speed index',
  'mainthread-work-breakdown': 'main-thread work',
  'bootup-time': 'script evaluation',
  'cumulative-layout-shift': 'cumulative layout shift',
};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// One run in a Chromium of its own, without anything that calls home, on
// a new profile.
async function audit(url) {
  const flags = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath, chromeFlags: flags });
  try {
    const { lhr } = await lighthouse(url, {
      port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories,
    });
    return lhr;
  } finally {
    await chrome.kill();
  }
}

// What a run found short of full marks in a category: the audits that
// did not pass, by their ids.
function shortcomings(lhr, category) {
  return lhr.categories[category].auditRefs
    .filter(({ id, weight }) => weight > 0 && lhr.audits[id].score !== null && lhr.audits[id].score < 1)
    .map(({ id }) => id);
}

// The scripts Lighthouse finds partly unused, with the bytes it could
// spare.
function unusedScripts(lhr) {
  const items = lhr.audits['unused-javascript']?.details?.items ?? [];
  return items.map((item) => `${path.basename(new URL(item.url).pathname)} ${(item.wastedBytes / 1024).toFixed(1)} KiB`);
}

// The figures of one site's runs: each run's scores, what it lacked, its
// figures; then the medians.
function report(name, url, results) {
  console.log(`${name} (${url}):`);
  results.forEach((lhr, index) => {
    const scores = categories.map((category) => `${category} ${Math.round(lhr.categories[category].score * 100)}`);
    console.log(`run ${index + 1}: ${scores.join(', ')}`);
    for (const category of categories) {
      const missing = shortcomings(lhr, category);
      if (missing.length > 0) console.log(`  ${category} short of full marks on: ${missing.join(', ')}`);
    }
    const figures = Object.entries(metrics).map(([id, metric]) => `${metric} ${lhr.audits[id].displayValue}`);
    console.log(`  ${figures.join('; ')}`);
    const unused = unusedScripts(lhr);
    if (unused.length > 0) console.log(`  unused script: ${unused.join(', ')}`);
  });
  console.log(`Lighthouse ${results[0].lighthouseVersion}, ${results[0].environment.hostUserAgent}`);
  console.log(`medians of ${results.length} runs (mobile, default throttling, ${url}):`);
  for (const category of categories) {
    const scores = results.map((lhr) => Math.round(lhr.categories[category].score * 100));
    console.log(`  ${category}: ${median(scores)} (runs: ${scores.join(', ')})`);
  }
  for (const [id, metric] of Object.entries(metrics)) {
    const values = results.map((lhr) => lhr.audits[id].numericValue);
    const shown = id === 'cumulative-layout-shift' ? median(values).toFixed(3) : `${Math.round(median(values))} ms`;
    console.log(`  ${metric}: ${shown}`);
  }
}

const beforeFolder = process.env.PENDU_BENCH_BEFORE;
const servers = [await serveSite(), ...(beforeFolder ? [await serveSite(beforeFolder)] : [])];
try {
  const sites = servers.map((server, index) => ({
    name: index === 0 ? 'the page' : `the build in ${beforeFolder}`,
    url: new URL('?seul', server.url).href,
    results: [],
  }));
  for (let run = 0; run < runs; ++run) {
    for (const site of sites) {
      const lhr = await audit(site.url);
      if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.message}`);
      site.results.push(lhr);
    }
  }
  for (const { name, url, results } of sites) report(name, url, results);
} finally {
  for (const server of servers) await server.close();
}
