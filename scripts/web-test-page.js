// Plays the page in headless Chromium through the DevTools protocol: it loads, shows the menu,
// answers a tap, and keeps what it stored across a reload. Pictures go to build/web-test/.
//   node scripts/web-test-page.js BUILD_DIR
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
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
    const menu = await session.screenshot('menu.png');
    check(menu.length > 8000, `the page shows the menu (build/web-test/menu.png, ${menu.length} bytes)`);
    const canvas = await session.evaluate('[Module.canvas.width, Module.canvas.height]');
    check(canvas[0] === width * pixelRatio && canvas[1] === height * pixelRatio,
          `the canvas has every pixel of the screen (${canvas[0]} × ${canvas[1]})`);
    const menuTime = await frameTime(session, 3);
    console.log(`web-test: menu frame time ${menuTime.mean.toFixed(1)} ms mean, ${menuTime.p95.toFixed(1)} ms 95th percentile`);

    // The options button, top right, opens the settings as a click does on the desktop; the
    // same first tap lets the sound start, which the browser holds until a gesture.
    const audioState = "(Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none'";
    const soundBefore = await session.evaluate(audioState);
    await session.tap(800, 27);
    await sleep(1500);
    const soundAfter = await session.evaluate(audioState);
    check(soundBefore !== 'running' && soundAfter === 'running',
          `the first tap starts the sound (audio ${soundBefore} before it, ${soundAfter} after)`);
    const options = await session.screenshot('options.png');
    check(differs(menu, options), 'a tap on the options button changes the screen (build/web-test/options.png)');

    // A finger drags the music slider's knob.
    const sliderArea = { x: 370, y: 120, width: 185, height: 26, scale: 1 };
    const before = await session.crop(sliderArea);
    await session.drag(461, 133, 395, 133);
    await sleep(1000);
    check(differs(before, await session.crop(sliderArea)), 'a finger drags the music slider');

    // A battle played with the finger, won, kept: buy and equip the first turret, start 1-1;
    // the hero wins it alone. The level card's progress after a reload shows the stored win.
    await session.tap(564, 84);  // close the options
    await sleep(800);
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
    const settled = Date.now() + 240000;
    while (!session.console.some((line) => /battle settled/.test(line)) && Date.now() < settled) await sleep(500);
    check(session.console.some((line) => /battle settled/.test(line)), 'a battle started with the finger is won (build/web-test/battle.png)');
    await sleep(2000);
    await session.screenshot('victory.png');
    const syncsAfterWin = await session.evaluate('Module.lanekeepSyncs || 0');
    await session.tap(375, 339);  // back to the menu, which saves the profile
    await session.waitFor(`(Module.lanekeepSyncs || 0) > ${syncsAfterWin}`, 15000, 'the win to reach IndexedDB');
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
