// Plays the page in headless Chromium through the DevTools protocol: it loads, shows the menu,
// answers taps, zooms a battle with two fingers, keeps what it stored across a reload and
// asks to be turned when held upright. Pictures go to build/web-test/. The profile is one that
// was saved before (so no first-time tutorial holds the battle); the terms are agreed to.
//   node scripts/web-test-page.js BUILD_DIR
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const WebSocket = require(process.env.LANEKEEP_WS || '/usr/share/nodejs/ws');

const buildDir = path.resolve(process.argv[2] || 'build/web');
const outDir = path.join(path.dirname(buildDir), 'web-test');
fs.mkdirSync(outDir, { recursive: true });
const width = 844;   // a phone held sideways, in CSS pixels
const height = 390;
const pixelRatio = 2;  // and its screen's density
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0;
function check(ok, what) {
  console.log(`web-test: ${ok ? 'ok  ' : 'FAIL'}  ${what}`);
  if (!ok) failures += 1;
}

function serve() {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(buildDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(buildDir) || !fs.existsSync(file)) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launch(profile) {
  const browser = childProcess.spawn(process.env.CHROMIUM || 'chromium', [
    '--headless=new', '--no-sandbox', '--disable-gpu', '--use-gl=swiftshader',
    '--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required',
    `--window-size=${width},${height}`, '--remote-debugging-port=0', `--user-data-dir=${profile}`,
    'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('chromium did not start')), 30000);
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) { clearTimeout(timer); resolve({ browser, url: found[1] }); }
    });
    browser.on('exit', (code) => reject(new Error(`chromium ended (${code}): ${text}`)));
  });
}

class Session {
  constructor(socket) {
    this.socket = socket;
    this.next = 1;
    this.waiting = new Map();
    this.console = [];
    socket.on('message', (data) => {
      const message = JSON.parse(data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method === 'Runtime.consoleAPICalled') {
        this.console.push(message.params.args.map((a) => a.value).join(' '));
      }
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId: this.sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async evaluate(expression) {
    const result = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    return result.result.value;
  }
  async screenshot(name) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(outDir, name);
    fs.writeFileSync(file, Buffer.from(shot.data, 'base64'));
    return fs.readFileSync(file);
  }
  async crop(clip) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png', clip });
    return Buffer.from(shot.data, 'base64');
  }
  async drag(x0, y0, x1, y1) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: x0, y: y0 }] });
    for (let i = 1; i <= 8; ++i) {
      await sleep(40);
      const x = x0 + ((x1 - x0) * i) / 8;
      const y = y0 + ((y1 - y0) * i) / 8;
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
    }
    await sleep(40);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Two fingers about (x, y) from `from` to `to` pixels apart, along a line.
  async pinch(x, y, from, to) {
    const fingers = (d) => [{ x: x - d / 2, y, id: 1 }, { x: x + d / 2, y, id: 2 }];
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(from) });
    for (let i = 1; i <= 10; ++i) {
      await sleep(40);
      await this.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(from + ((to - from) * i) / 10) });
    }
    await sleep(40);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(80);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async waitFor(expression, ms, what) {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      if (await this.evaluate(expression)) return true;
      await sleep(200);
    }
    throw new Error(`timed out waiting for ${what}`);
  }
}

async function open(browserUrl) {
  const socket = new WebSocket(browserUrl, { perMessageDeflate: false });
  await new Promise((resolve, reject) => { socket.on('open', resolve); socket.on('error', reject); });
  const session = new Session(socket);
  const { targetInfos } = await session.send('Target.getTargets');
  const page = targetInfos.find((t) => t.type === 'page');
  const { sessionId } = await session.send('Target.attachToTarget', { targetId: page.targetId, flatten: true });
  session.sessionId = sessionId;
  await session.send('Page.enable');
  await session.send('Runtime.enable');
  await session.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: pixelRatio, mobile: true });
  await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return session;
}

// The page is running once the program's main loop has drawn a few frames.
async function load(session, url) {
  await session.send('Page.navigate', { url });
  await session.waitFor("typeof Module === 'object' && Module.calledRun === true", 60000, 'the program to start');
  await sleep(4000);  // the start scene hands over to the menu
}

function differs(a, b) { return Buffer.compare(a, b) !== 0; }

// A profile that has been saved once, made by the node program: with it the menu starts
// without the first-time tutorial, which would hold the battle for its lessons.
function savedProfile() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'lanekeep-profile-'));
  try {
    childProcess.execFileSync('node', ['--no-experimental-fetch', path.join(buildDir, 'app', 'lanekeep.js'),
      'script', '--no-tutorial', '--data-dir', dir, '-'], { input: 'wait 6\n', stdio: ['pipe', 'ignore', 'ignore'] });
    return fs.readFileSync(path.join(dir, 'player.save')).toString('base64');
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The pixels of a screenshot (8-bit RGB or RGBA, not interlaced, as Chromium writes them).
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error('an unexpected PNG layout');
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') chunks.push(png.subarray(at + 8, at + 8 + length));
    at += length + 12;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c;
      const paeth = Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
        : Math.abs(p - b) <= Math.abs(p - c) ? b : c;
      const add = [0, a, b, (a + b) >> 1, paeth][filter];
      pixels[y * stride + x] = (line[x] + add) & 255;
    }
  }
  return { width, height, channels, pixels };
}

// The share of pixels that changed clearly between two pictures of one size.
function changedShare(first, second) {
  const a = decodePng(first);
  const b = decodePng(second);
  let changed = 0;
  for (let i = 0; i < a.width * a.height; ++i) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.pixels[i * a.channels + k] - b.pixels[i * b.channels + k]) > 24) { ++changed; break; }
    }
  }
  return changed / (a.width * a.height);
}

async function frameTime(session, seconds) {
  return session.evaluate(`new Promise((resolve) => {
    const times = [];
    function frame(t) { times.push(t); if (t - times[0] < ${seconds * 1000}) requestAnimationFrame(frame);
      else { const gaps = times.slice(1).map((v, i) => v - times[i]); gaps.sort((x, y) => x - y);
             resolve({ mean: (times[times.length - 1] - times[0]) / gaps.length,
                       p95: gaps[Math.floor(gaps.length * 0.95)], frames: gaps.length }); } }
    requestAnimationFrame(frame);
  })`);
}

async function main() {
  const server = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lanekeep-chromium-'));
  const { browser, url: browserUrl } = await launch(profile);
  const pageUrl = `http://127.0.0.1:${server.address().port}/index.html?seed=7`;
  try {
    const session = await open(browserUrl);
    await load(session, pageUrl);
    const profile = savedProfile();
    await session.evaluate(`new Promise((resolve) => {
      FS.writeFile('/data/player.save', Uint8Array.from(atob('${profile}'), (c) => c.charCodeAt(0)));
      FS.syncfs(false, resolve); })`);
    await load(session, pageUrl);
    const terms = await session.screenshot('menu.png');
    check(terms.length > 8000, `the page shows the menu with the terms over it (build/web-test/menu.png, ${terms.length} bytes)`);
    const canvas = await session.evaluate('[Module.canvas.width, Module.canvas.height]');
    check(canvas[0] === width * pixelRatio && canvas[1] === height * pixelRatio,
          `the canvas has every pixel of the screen (${canvas[0]} × ${canvas[1]})`);
    const menuTime = await frameTime(session, 3);
    console.log(`web-test: menu frame time ${menuTime.mean.toFixed(1)} ms mean, ${menuTime.p95.toFixed(1)} ms 95th percentile`);

    // The terms' box is ticked and agreed to as a click does on the desktop; that first tap
    // lets the sound start, which the browser holds until a gesture.
    const audioState = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'";
    const soundBefore = await session.evaluate(audioState);
    await session.tap(331, 209);
    await sleep(1500);
    const soundAfter = await session.evaluate(audioState);
    check(soundBefore !== 'running' && soundAfter === 'running',
          `the first tap starts the sound (audio ${soundBefore} before it, ${soundAfter} after)`);
    await session.tap(579, 293);
    await sleep(1500);
    const menu = await session.screenshot('agreed.png');
    check(differs(terms, menu), 'a tap on Agree changes the screen (build/web-test/agreed.png)');

    // A battle played with the finger, won, kept: buy and equip the first turret, start 1-1;
    // the hero wins it alone. The level card's progress after
    // a reload shows the stored win.
    const steps = [[555, 251], [420, 121], [555, 250], [54, 69], [555, 197], [560, 354], [54, 69],
                   [555, 131], [253, 120]];
    for (const [x, y] of steps) { await session.tap(x, y); await sleep(1200); }
    const progressArea = { x: 180, y: 190, width: 150, height: 22, scale: 1 };
    const noProgress = await session.crop(progressArea);
    await session.screenshot('levels.png');
    await session.tap(422, 359);
    await sleep(6000);
    await session.screenshot('battle.png');
    const battleTime = await frameTime(session, 3);
    console.log(`web-test: battle frame time ${battleTime.mean.toFixed(1)} ms mean, ${battleTime.p95.toFixed(1)} ms 95th percentile`);

    // Two fingers spreading apart zoom the battle in, as the wheel does on the desktop: most of
    // the picture changes, where the battle going on alone changes only what moves. Closing
    // them zooms out again.
    const still = await session.screenshot('battle-still.png');
    await sleep(500);
    const stillLater = await session.screenshot('battle-later.png');
    await session.pinch(422, 210, 80, 320);
    await sleep(600);
    const zoomed = await session.screenshot('battle-pinched.png');
    const alone = changedShare(still, stillLater);
    const pinched = changedShare(stillLater, zoomed);
    check(pinched > 0.3 && pinched > 3 * alone,
          `two fingers spreading apart zoom the battle in (${(100 * pinched).toFixed(0)} % of the picture changes, ` +
          `${(100 * alone).toFixed(0)} % without them; build/web-test/battle-pinched.png)`);
    await session.pinch(422, 210, 320, 80);
    await sleep(600);
    const unzoomed = changedShare(zoomed, await session.screenshot('battle-unpinched.png'));
    check(unzoomed > 0.3, `closing them zooms out again (${(100 * unzoomed).toFixed(0)} % changes)`);
    const settled = Date.now() + 240000;
    while (!session.console.some((line) => /battle settled/.test(line)) && Date.now() < settled) await sleep(500);
    check(session.console.some((line) => /battle settled/.test(line)), 'a battle started with the finger is won (build/web-test/battle.png)');
    await sleep(2000);
    await session.screenshot('victory.png');
    const syncsAfterWin = await session.evaluate('Module.lanekeepSyncs || 0');
    await session.tap(375, 339);  // back to the menu, which saves the profile
    await session.waitFor(`(Module.lanekeepSyncs || 0) > ${syncsAfterWin}`, 15000, 'the win to reach IndexedDB');
    // Each start of the menu shows the health advisory for 2 s before the menu takes taps.
    await sleep(3500);

    // The options button, top right, opens the settings; a finger drags the music slider's knob.
    const beforeOptions = await session.screenshot('menu-after-win.png');
    await session.tap(800, 27);
    await sleep(1500);
    const options = await session.screenshot('options.png');
    check(differs(beforeOptions, options), 'a tap on the options button changes the screen (build/web-test/options.png)');
    const sliderArea = { x: 370, y: 120, width: 185, height: 26, scale: 1 };
    const before = await session.crop(sliderArea);
    await session.drag(461, 133, 395, 133);
    await sleep(1000);
    check(differs(before, await session.crop(sliderArea)), 'a finger drags the music slider');
    await session.tap(564, 84);  // close the options
    await sleep(1500);
    await session.send('Page.reload');
    await sleep(500);
    await session.waitFor("typeof Module === 'object' && Module.calledRun === true", 60000, 'the program to start again');
    await sleep(4000);
    await session.tap(555, 131);
    await sleep(1200);
    await session.tap(253, 120);
    await sleep(1200);
    await session.screenshot('levels-after-reload.png');
    check(differs(noProgress, await session.crop(progressArea)), 'the win is stored across a reload (build/web-test/levels-after-reload.png)');
    await session.tap(54, 25);  // back to the menu
    await sleep(1200);
    await session.tap(800, 27);
    await sleep(1200);

    // Something stored survives a reload: the language picked in the options is written to the
    // settings in the data folder, which lives in IndexedDB; the reloaded menu is in Chinese.
    const optionsButton = { x: 772, y: 10, width: 58, height: 36, scale: 1 };
    const english = await session.crop(optionsButton);
    const syncsBefore = await session.evaluate('Module.lanekeepSyncs || 0');
    await session.tap(421, 204);
    await sleep(800);
    await session.tap(421, 158);
    await session.waitFor(`(Module.lanekeepSyncs || 0) > ${syncsBefore}`, 10000, 'the data folder to reach IndexedDB');
    await session.send('Page.reload');
    await sleep(500);
    await session.waitFor("typeof Module === 'object' && Module.calledRun === true", 60000, 'the program to start again');
    await sleep(4000);
    await session.screenshot('reloaded.png');
    const chinese = await session.crop(optionsButton);
    check(differs(english, chinese), 'the language stored before a reload is the one after it (build/web-test/reloaded.png)');
    const stored = await session.evaluate("new TextDecoder('latin1').decode(FS.readFile('/data/prefs.sqlite3')).indexOf('Language') >= 0");
    check(stored, 'the settings read back from IndexedDB hold the language');

    // Held upright, the page asks for the phone to be turned; turned back, the game shows again.
    const turnShown = "getComputedStyle(document.getElementById('turn')).display !== 'none'";
    check(!(await session.evaluate(turnShown)), 'sideways, the page shows the game and no hint');
    await session.send('Emulation.setDeviceMetricsOverride', { width: height, height: width, deviceScaleFactor: pixelRatio, mobile: true });
    await sleep(800);
    const upright = await session.evaluate(turnShown);
    const hint = await session.evaluate("document.getElementById('turn').innerText");
    await session.screenshot('portrait.png');
    check(upright && hint === 'turn your phone', `upright, the page says "${hint}" (build/web-test/portrait.png)`);
    await session.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: pixelRatio, mobile: true });
    await sleep(800);
    check(!(await session.evaluate(turnShown)), 'turned back, the hint goes');

    fs.writeFileSync(path.join(outDir, 'console.txt'), session.console.join('\n') + '\n');
    session.socket.close();
  } finally {
    const ended = new Promise((resolve) => browser.on('exit', resolve));
    browser.kill();
    await ended;
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
  }
  if (failures) { console.error(`web-test: ${failures} page checks failed`); process.exit(1); }
  console.log('web-test: the page checks pass');
}

main().catch((error) => { console.error(`web-test: ${error.message}`); process.exit(1); });
