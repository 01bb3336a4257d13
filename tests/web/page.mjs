// Drives the web page in headless Chromium through the DevTools protocol (Node's WebSocket):
//
//   node --experimental-websocket tests/web/page.mjs URL OUT_DIR [--until-level-complete]
//        [--until-line TEXT] [--screenshot WxH@SECONDS ...] [--fps-at SECONDS] [--profile DIR]
//        [--timeout SECONDS]
//
// Writes every console line of the page to OUT_DIR/console.txt (the transcript's JSON lines among
// them), the other lines with the milliseconds since the page was asked for to OUT_DIR/times.txt,
// and each screenshot to OUT_DIR/page-WxH.png. --fps-at counts the page's animation frames for
// five seconds from then (the game draws one in each) and prints the rate. With --until-level-complete it waits for the
// transcript's level_complete and the IndexedDB write after it, with --until-line for a console
// line that starts with TEXT; else until the last screenshot.
// The browser is Chromium from PATH or $CHROMIUM; --profile keeps its storage for a later run.
import { spawn } from 'node:child_process';
import { mkdirSync, writeFileSync, appendFileSync, mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const args = process.argv.slice(2);
const url = args[0], out = args[1];
let untilComplete = false, untilLine = null, profile = null, timeout = 300, fpsAt = null;
const shots = [];
for (let i = 2; i < args.length; ++i) {
  if (args[i] === '--until-level-complete') untilComplete = true;
  else if (args[i] === '--until-line') untilLine = args[++i];
  else if (args[i] === '--profile') profile = args[++i];
  else if (args[i] === '--fps-at') fpsAt = Number(args[++i]);
  else if (args[i] === '--timeout') timeout = Number(args[++i]);
  else if (args[i] === '--screenshot') {
    const m = /^(\d+)x(\d+)@([\d.]+)$/.exec(args[++i]);
    if (!m) throw new Error('--screenshot needs WxH@SECONDS');
    shots.push({ w: +m[1], h: +m[2], at: +m[3] });
  } else throw new Error('unknown argument ' + args[i]);
}
mkdirSync(out, { recursive: true });
const consoleFile = join(out, 'console.txt');
writeFileSync(consoleFile, '');
const timesFile = join(out, 'times.txt');
writeFileSync(timesFile, '');

const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--disable-quic',
  '--remote-debugging-port=0', '--user-data-dir=' + (profile ?? mkdtempSync(join(tmpdir(), 'schoolday-page-'))),
  '--window-size=1280,720', 'about:blank'];
// Chromium refuses to start as root without this; a user's run keeps the sandbox.
if (process.getuid?.() === 0) flags.unshift('--no-sandbox');
const browser = spawn(process.env.CHROMIUM ?? 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
const fail = (why) => { console.error('page test: ' + why); browser.kill('SIGKILL'); process.exit(1); };
setTimeout(() => fail(`no end after ${timeout} s`), timeout * 1000).unref();

const wsUrl = await new Promise((resolve, reject) => {
  let text = '';
  browser.stderr.on('data', (d) => {
    text += d;
    const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
    if (m) resolve(m[1]);
  });
  browser.on('exit', () => reject(new Error('chromium ended before it listened')));
});
const port = new URL(wsUrl).port;
const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
const ws = new WebSocket(targets.find((t) => t.type === 'page').webSocketDebuggerUrl);
await new Promise((r) => ws.addEventListener('open', r));
let nextId = 1;
const waiting = new Map();
const listeners = [];
ws.addEventListener('message', (e) => {
  const msg = JSON.parse(e.data);
  if (msg.id && waiting.has(msg.id)) { waiting.get(msg.id)(msg); waiting.delete(msg.id); }
  else listeners.forEach((l) => l(msg));
});
const send = (method, params = {}) => new Promise((resolve) => {
  const id = nextId++;
  waiting.set(id, resolve);
  ws.send(JSON.stringify({ id, method, params }));
});

let sawComplete = false, savedAfter = false, sawLine = false, started = null;
listeners.push((msg) => {
  if (msg.method === 'Runtime.consoleAPICalled') {
    const line = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
    appendFileSync(consoleFile, line + '\n');
    if (!line.startsWith('{')) appendFileSync(timesFile, `${Date.now() - started} ${line}\n`);
    if (line.startsWith('{') && line.includes('"event":"level_complete"')) sawComplete = true;
    if (sawComplete && line.startsWith('schoolday: progress written')) savedAfter = true;
    if (untilLine !== null && line.startsWith(untilLine)) sawLine = true;
  } else if (msg.method === 'Runtime.exceptionThrown') {
    appendFileSync(consoleFile, 'exception: ' + msg.params.exceptionDetails.text + '\n');
  }
});
await send('Runtime.enable');
await send('Page.enable');
started = Date.now();
await send('Page.navigate', { url });

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
for (const s of shots) {
  await send('Emulation.setDeviceMetricsOverride', { width: s.w, height: s.h, deviceScaleFactor: 1, mobile: false });
  while ((Date.now() - started) / 1000 < s.at) await sleep(100);
  const shot = await send('Page.captureScreenshot', { format: 'png' });
  writeFileSync(join(out, `page-${s.w}x${s.h}.png`), Buffer.from(shot.result.data, 'base64'));
}
if (fpsAt !== null) {
  while ((Date.now() - started) / 1000 < fpsAt) await sleep(100);
  const count = `new Promise((done) => { let n = 0; const t0 = performance.now();
    const f = () => { ++n; if (performance.now() - t0 < 5000) requestAnimationFrame(f); else done(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(f); })`;
  const r = await send('Runtime.evaluate', { expression: count, awaitPromise: true });
  console.log(`frames a second: ${r.result.result.value.toFixed(1)}`);
}
while ((untilComplete && !savedAfter) || (untilLine !== null && !sawLine)) await sleep(100);
ws.close();
browser.kill('SIGKILL');
process.exit(0);
