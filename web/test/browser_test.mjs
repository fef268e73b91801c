// The web page's test in a real browser: the system's chromium, headless, with WebGL 2 through its
// software renderer, driven by puppeteer-core.
//
// It serves the built page (build/web) on a loopback port, loads it on a phone-sized screen, waits
// for the main menu, plays with touch drags, lets the bot finish a level (?autoplay), reloads, and
// checks that the level reached was kept; then it follows a resize to a tablet's screen. Each step
// that fails says what it expected and what the page showed. Screenshots and the figures go to
// LINKRUN_WEB_SHOTS (default build/web-test).
//
// Usage: node web/test/browser_test.mjs [SITE_DIR]   (env CHROMIUM: the browser, else found on PATH)
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = path.resolve(process.argv[2] || path.join(root, 'build', 'web'));
const shots = path.resolve(process.env.LINKRUN_WEB_SHOTS || path.join(root, 'build', 'web-test'));
const botSeconds = Number(process.env.LINKRUN_WEB_BOT_SECONDS || 60);

let passed = 0;
let failed = 0;
const figures = {};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (Debian package chromium), and CHROMIUM is not set');
}

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png' };

// A static server for the page on 127.0.0.1, with the files compressed as a web server would.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const rel = url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname).replace(/^\/+/, '');
    const file = path.resolve(dir, rel);
    if (!file.startsWith(dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end('not found');
      return;
    }
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      body = zlib.gzipSync(body);
      headers['Content-Encoding'] = 'gzip';
    }
    res.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function check(ok, what, shown) {
  if (ok) {
    passed++;
    console.log(`ok - ${what}`);
  } else {
    failed++;
    console.log(`not ok - ${what}\n    the page showed: ${shown}`);
  }
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls fn in the page until it returns something truthy; returns it, or null at the time-out.
async function waitInPage(page, fn, arg, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const v = await page.evaluate(fn, arg).catch(() => null);
    if (v) return v;
    await sleep(100);
  }
  return null;
}

const state = (page) => page.evaluate(() => ({
  started: linkrun.started, scene: linkrun.scene, coverHidden: linkrun.coverHidden, failed: linkrun.failed, views: Array.from(linkrun.openViews),
  status: document.getElementById('status').textContent,
})).catch((e) => ({ error: String(e) }));

async function waitForMenu(page, seconds) {
  return waitInPage(page, () => {
    if (linkrun.failed) return { failed: linkrun.failed };
    const v = linkrun.openViews;
    const menu = v.has('MainMenuUIRoot') || v.has('GuideMainMenuUIRoot');
    return menu && linkrun.scene === 'Game' && linkrun.coverHidden ? { at: performance.now() } : null;
  }, null, seconds);
}

// Puts a finger down on the start area (low on the stage) until a run starts, as a person tries
// again when the menu is still settling; then moves it from side to side and lifts it. Returns
// whether a run started.
async function playByTouch(page, seconds) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const y = box.y + box.h * 0.72;
  const mid = box.x + box.w / 2;
  const runsBefore = await page.evaluate(() => linkrun.value('runs_started'));
  let started = false;
  for (let attempt = 0; attempt < 10 && !started; attempt++) {
    await page.touchscreen.touchStart(mid, y);
    started = !!(await waitInPage(page, (n) => linkrun.value('runs_started') > n, runsBefore, 1.5));
    if (!started) await page.touchscreen.touchEnd();
  }
  if (!started) return false;
  const end = Date.now() + seconds * 1000;
  for (let t = 0; Date.now() < end; t++) {
    await page.touchscreen.touchMove(mid + Math.sin(t / 6) * box.w * 0.3, y);
    await sleep(30);
  }
  return true;
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  for (const f of ['index.html', 'linkrun.js', 'linkrun.wasm', 'linkrun.data']) {
    if (!fs.existsSync(path.join(site, f))) throw new Error(`${path.join(site, f)} is missing: build the page first (scripts/web.sh --no-serve)`);
  }
  figures.download_gzip_bytes = {};
  for (const f of ['linkrun.wasm', 'linkrun.data', 'linkrun.js', 'index.html']) {
    figures.download_gzip_bytes[f] = zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
  }

  const server = await serve(site);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'linkrun-web-test-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${profile}`];
  // Chromium refuses to start as root with its sandbox on; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile,
    protocolTimeout: 120000 });
  const logs = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => logs.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => logs.push(`pageerror: ${e.message}`));
    await page.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });

    // 1. The page loads and shows the main menu.
    const t0 = Date.now();
    await page.goto(`${base}?seed=3`, { waitUntil: 'load' });
    const menu = await waitForMenu(page, 90);
    figures.seconds_to_main_menu = menu && menu.at ? +((Date.now() - t0) / 1000).toFixed(2) : null;
    if (!check(menu && menu.at, 'the main menu shows, its loading cover gone', JSON.stringify(await state(page)))) return;
    const gl = await page.evaluate(() => {
      const c = document.createElement('canvas').getContext('webgl2');
      return c ? c.getParameter(c.VERSION) : null;
    });
    check(gl && /WebGL 2/.test(gl), 'the browser gives WebGL 2', String(gl));
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(canvasSize[0] === 390 && canvasSize[1] === 844, 'the canvas fills the phone screen (390x844)', canvasSize.join('x'));
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, 'menu_390x844.png') });

    // 2. A touch starts a run, and drags steer it.
    const startedByTouch = await playByTouch(page, 6);
    const playing = await page.evaluate(() => ({ views: Array.from(linkrun.openViews), runs: linkrun.value('runs_started'),
      food: linkrun.value('food_eaten'), hits: linkrun.value('block_hits'), deaths: linkrun.value('deaths') }));
    check(startedByTouch, 'a touch on the start area starts a run', JSON.stringify(playing));
    check(playing.views.includes('GameMenuUIRoot'), 'the play view is open while the finger drags', JSON.stringify(playing));
    await page.screenshot({ path: path.join(shots, 'play_390x844.png') });
    await page.touchscreen.touchEnd();
    const touchErrors = await page.evaluate(() => linkrun.value('errors'));
    check(touchErrors === 0, 'no errors while playing by touch', `${touchErrors} errors; console:\n${logs.slice(-20).join('\n')}`);

    // 3. The bot plays for a while and passes at least one level, with no errors.
    await page.goto(`${base}?autoplay&seed=3`, { waitUntil: 'load' });
    const botMenu = await waitForMenu(page, 90);
    check(botMenu && botMenu.at, 'the main menu shows for the bot', JSON.stringify(await state(page)));
    const levelBefore = await page.evaluate(() => linkrun.value('level'));
    // The time between the browser's display frames while the bot plays (work and drawing).
    await page.evaluate(() => {
      window.frameGaps = [];
      let last = performance.now();
      const tick = (t) => { window.frameGaps.push(t - last); last = t; requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const botStart = Date.now();
    const passedLevel = await waitInPage(page, () => linkrun.value('levels_completed') >= 1, null, Math.max(botSeconds, 240));
    while (Date.now() - botStart < botSeconds * 1000) await sleep(500);
    const botReport = await page.evaluate(() => linkrun.report());
    figures.bot_frame_interval_ms_median = await page.evaluate(() => {
      const g = window.frameGaps.slice(1).sort((a, b) => a - b);
      return g.length ? +g[Math.floor(g.length / 2)].toFixed(2) : null;
    });
    figures.bot = { seconds: +((Date.now() - botStart) / 1000).toFixed(1), levels_completed: botReport.levels_completed,
      level: botReport.level, errors: botReport.errors, frame_ms: botReport.frame_ms, frames: botReport.frames,
      heap_allocations_after_warmup: botReport.heap_allocations_after_warmup };
    check(passedLevel, 'the bot passes a level', JSON.stringify(figures.bot));
    check(botReport.errors === 0, `a ${botSeconds} s bot run ends with 0 errors`, `${botReport.errors} errors; console:\n${logs.slice(-30).join('\n')}`);
    const levelReached = botReport.level;
    check(levelReached > levelBefore, 'the level reached is past the one the bot started on', `${levelBefore} -> ${levelReached}`);
    // The store's commit reaches the browser's storage within a frame or two.
    const written = await waitInPage(page, () => linkrun.report().storage_writes > 0, null, 10);
    check(written, 'saved progress is written to the browser storage', JSON.stringify(await page.evaluate(() => linkrun.report().storage_writes)));

    // 4. A reload (the bot off) keeps the level reached.
    await page.goto(`${base}?seed=3`, { waitUntil: 'load' });
    const again = await waitForMenu(page, 90);
    check(again && again.at, 'the main menu shows after the reload', JSON.stringify(await state(page)));
    const levelAfter = await page.evaluate(() => linkrun.value('level'));
    check(levelAfter === levelReached, 'the reload keeps the level reached', `expected level ${levelReached}, the page has level ${levelAfter}`);
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, 'menu_after_reload_390x844.png') });

    // 5. A tablet's screen: the canvas follows the resize, the menu and play are drawn there too.
    await page.setViewport({ width: 768, height: 1024, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
    const resized = await waitInPage(page, () => (Module.canvas.width === 768 && Module.canvas.height === 1024 ? [768, 1024] : null), null, 10);
    check(resized, 'the canvas follows a resize to 768x1024',
      (await page.evaluate(() => [Module.canvas.width, Module.canvas.height])).join('x'));
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, 'menu_768x1024.png') });
    check(await playByTouch(page, 4), 'a touch starts a run on the tablet screen too', JSON.stringify(await state(page)));
    await page.screenshot({ path: path.join(shots, 'play_768x1024.png') });
    await page.touchscreen.touchEnd();

    // 6. A hidden tab pauses (the game saves there) and comes back.
    const before = await page.evaluate(() => linkrun.value('frames'));
    await page.evaluate(() => linkrun.setHidden(true));
    await page.evaluate(() => linkrun.setHidden(false));
    await sleep(500);
    const after = await page.evaluate(() => linkrun.value('frames'));
    check(after > before, 'the game runs on after the tab is hidden and shown', `frames ${before} -> ${after}`);
    const endErrors = await page.evaluate(() => linkrun.value('errors'));
    check(endErrors === 0, 'no errors at the end', `${endErrors} errors; console:\n${logs.slice(-30).join('\n')}`);
  } finally {
    fs.writeFileSync(path.join(shots, 'console.log'), logs.join('\n') + '\n');
    fs.writeFileSync(path.join(shots, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  failed++;
  console.log(`not ok - the browser test ran to its end\n    ${e && e.stack ? e.stack : e}`);
}
console.log(JSON.stringify(figures));
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
