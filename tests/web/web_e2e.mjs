// Kirra's page in a real browser (Debian's chromium, headless), driven by
// real input events, compared pixel for pixel with the headless host's
// screenshot of the equivalent script.
//
//   node web_e2e.mjs test    --web DIR --demo PROGRAM --scripts DIR --work DIR
//                            [--example PROGRAM --example-scripts DIR]
//                            [--gallery PROGRAM --gallery-scripts DIR]
//                            [--classic DIR --classic-scripts DIR] [--installed DIR] [--browser PATH]
//   node web_e2e.mjs measure --web DIR [--seconds N] [--browser PATH]
//   node web_e2e.mjs picture --web DIR --out FILE.png [--device NAME] [--browser PATH]
//
// --web is the folder of the built pages, --demo the headless build's
// kirra-demo, --scripts the demo's test scripts, --example and
// --example-scripts the same of the example application, --gallery and
// --gallery-scripts of the controls gallery, --classic the
// folder of the headless builds of the classic BGI programs and
// --classic-scripts their scripts; --installed the folder where
// installed_pages.sh made pages from the installed package. The browser is
// --browser, else chromium or chromium-browser on PATH.
import { spawnSync, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { gzipSync } from 'node:zlib';
import { delimiter, extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer, { KnownDevices } from 'puppeteer-core';
import { readIndexedPng, writeIndexedPng } from './png.mjs';

const width = 640;
const height = 480;
// The 16 VGA colours in index order, as a screen shows them.
const vga = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
const vgaBytes = vga.flatMap((c) => [c >> 16, (c >> 8) & 255, c & 255]);
const settleTimeoutMs = 20000;

function parseArguments(argv) {
  const options = { command: argv[0] };
  for (let i = 1; i < argv.length; i += 2) {
    if (!argv[i].startsWith('--') || i + 1 >= argv.length) throw new Error(`bad argument '${argv[i]}'`);
    options[argv[i].slice(2)] = argv[i + 1];
  }
  return options;
}

function findBrowser(setting) {
  if (setting) return setting;
  for (const folder of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (folder && existsSync(join(folder, name))) return join(folder, name);
    }
  }
  throw new Error('no chromium on PATH; give --browser PATH');
}

// Serves the pages and the scripts on 127.0.0.1, as a user's server would.
function serve(folders) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.txt': 'text/plain' };
  const server = createServer((request, reply) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    // The page beside which the pages' costs are measured.
    if (path === '/empty.html') {
      reply.writeHead(200, { 'Content-Type': 'text/html' });
      reply.end('<!doctype html><title>empty</title>');
      return;
    }
    const longestFirst = Object.entries(folders).sort(([a], [b]) => b.length - a.length);
    for (const [prefix, folder] of longestFirst) {
      if (!path.startsWith(prefix)) continue;
      const file = resolve(folder, `.${normalize(`/${path.slice(prefix.length)}`)}`);
      if (!file.startsWith(resolve(folder)) || !existsSync(file)) break;
      reply.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      reply.end(readFileSync(file));
      return;
    }
    reply.writeHead(404);
    reply.end('not found');
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

async function launchBrowser(executablePath, profile) {
  // userDataDir below gives the browser its fresh profile.
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  // The sandbox cannot start as root; a user is not root and keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath, headless: true, args, userDataDir: profile });
}

async function openPage(browser, url, problems, viewport = { width: 800, height: 600 }, device = null) {
  const page = await browser.newPage();
  if (device) await page.emulate(KnownDevices[device]);
  else await page.setViewport(viewport);
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  // Every file the page asks for is there (the icon too).
  page.on('response', (reply) => { if (reply.status() >= 400) problems.push(`${reply.status()}: ${reply.url()}`); });
  // Where the pointer is, as the browser reports it, for the cursor the
  // browser shows there.
  await page.evaluateOnNewDocument(() => {
    for (const type of ['pointermove', 'pointerdown', 'pointerup', 'pointercancel']) {
      window.addEventListener(type, (event) => {
        if (event.isPrimary) window.testPointer = { x: event.clientX, y: event.clientY, type: event.pointerType };
      }, true);
    }
  });
  await page.goto(url);
  await page.waitForFunction(() => window.kirra && (window.kirra.settled() || window.kirra.state === 'ended'),
                             { timeout: settleTimeoutMs });
  return page;
}

// Until the program has dealt with every input and waits for more, or has
// ended.
function settle(page, ending) {
  return page.waitForFunction(
    ending ? () => window.kirra.state === 'ended' : () => window.kirra.settled(),
    { timeout: settleTimeoutMs, polling: 'raf' });
}

// The canvas read back through the palette: one colour index a pixel, 255
// for a colour that is none of the sixteen.
async function readScreen(page) {
  const encoded = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const bytes = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(text);
  });
  const rgba = Buffer.from(encoded, 'base64');
  const lookup = new Map(vga.map((c, i) => [c, i]));
  const indices = new Uint8Array(width * height);
  for (let p = 0; p < indices.length; ++p) {
    const c = (rgba[p * 4] << 16) | (rgba[p * 4 + 1] << 8) | rgba[p * 4 + 2];
    indices[p] = lookup.has(c) ? lookup.get(c) : 255;
  }
  return indices;
}

// The cursor the browser itself shows over the canvas: the canvas's CSS
// cursor, when the pointer is a mouse's over the canvas, read as the picture
// (its device pixels, RGBA), its resolution and hot spot, and the screen
// pixel the pointer is on; null when the browser shows none there.
async function readBrowserCursor(page) {
  return page.evaluate(async (width, height) => {
    const canvas = document.getElementById('screen');
    const pointer = window.testPointer;
    const style = getComputedStyle(canvas).cursor;
    if (!pointer || pointer.type !== 'mouse' || document.elementFromPoint(pointer.x, pointer.y) !== canvas) return null;
    const found = /url\("?([^")]*)"?\)\s*(?:([\d.]+)(?:x|dppx))?\s*\)?\s*(-?[\d.]+)\s+(-?[\d.]+)/.exec(style);
    // Only `none` shows nothing; any other keyword is a pointer of the browser's.
    if (!found) return style === 'none' ? null : { keyword: style };
    const image = new Image();
    image.src = found[1];
    await image.decode();
    const copy = document.createElement('canvas');
    copy.width = image.naturalWidth;
    copy.height = image.naturalHeight;
    const context = copy.getContext('2d');
    context.drawImage(image, 0, 0);
    const box = canvas.getBoundingClientRect();
    return {
      width: copy.width, height: copy.height,
      rgba: Array.from(context.getImageData(0, 0, copy.width, copy.height).data),
      resolution: Number(found[2] || 1), hotX: Number(found[3]), hotY: Number(found[4]),
      x: Math.floor((pointer.x - box.left) * width / box.width), y: Math.floor((pointer.y - box.top) * height / box.height),
    };
  }, width, height);
}

// What the user sees against the headless host's screens with the cursor
// (`expected`) and without (`bare`): with no cursor of the browser's, the
// canvas must show the cursor itself; with one, the canvas must show the
// screen without it (no second cursor, none left behind) and the browser's
// cursor, laid on the canvas with its hot spot on the pointer's pixel at
// `scale` device pixels a screen pixel, must give the cursor's screen:
// its shape, colours and hot spot. Its picture must be crisp (each screen
// pixel whole device pixels of one colour) and no larger than browsers show
// everywhere (32 CSS pixels).
function compareSeen(canvas, cursor, expected, bare, scale, work, name) {
  if (!cursor) {
    const difference = compareScreens(canvas, expected, work, name);
    return difference ? [difference] : [];
  }
  if (cursor.keyword) return [`the browser shows its own '${cursor.keyword}' pointer over the canvas`];
  const failures = [];
  if (!bare) return ['the browser shows a cursor where the headless host gives no screen without one'];
  const under = compareScreens(canvas, bare, work, `${name}-under-cursor`);
  if (under) failures.push(`under the browser's cursor, ${under}`);
  if (cursor.width / cursor.resolution > 32 || cursor.height / cursor.resolution > 32)
    failures.push(`the browser's cursor is ${cursor.width / cursor.resolution} CSS pixels wide, more than browsers show everywhere`);
  const hotX = cursor.hotX * cursor.resolution;
  const hotY = cursor.hotY * cursor.resolution;
  if (!Number.isInteger(hotX) || !Number.isInteger(hotY))
    failures.push(`the browser's cursor has its hot spot between device pixels (${hotX}, ${hotY})`);
  const lookup = new Map(vga.map((c, i) => [c, i]));
  const laid = new Map();  // screen pixel to the colour index over it, -1 for none
  let blurred = 0;
  for (let v = 0; v < cursor.height; ++v) {
    for (let u = 0; u < cursor.width; ++u) {
      const p = (v * cursor.width + u) * 4;
      const alpha = cursor.rgba[p + 3];
      const colour = (cursor.rgba[p] << 16) | (cursor.rgba[p + 1] << 8) | cursor.rgba[p + 2];
      const index = alpha === 0 ? -1 : alpha === 255 && lookup.has(colour) ? lookup.get(colour) : 255;
      const sx = Math.floor((cursor.x * scale - Math.round(hotX) + u) / scale);
      const sy = Math.floor((cursor.y * scale - Math.round(hotY) + v) / scale);
      const key = sy * width + sx;
      if (laid.has(key) && laid.get(key) !== index) ++blurred;
      laid.set(key, index);
    }
  }
  if (blurred) failures.push(`the browser's cursor is not crisp: ${blurred} device pixels differ from their screen pixel's`);
  const composite = Uint8Array.from(canvas);
  for (const [key, index] of laid) {
    const sx = key % width;
    const sy = Math.floor(key / width);
    if (index >= 0 && sx >= 0 && sy >= 0 && sx < width && sy < height) composite[sy * width + sx] = index;
  }
  const over = compareScreens(composite, expected, work, `${name}-with-cursor`);
  if (over) failures.push(`with the browser's cursor laid on the canvas, ${over}`);
  return failures;
}

// Page coordinates of the centre of screen pixel (x, y).
async function at(page, x, y) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return [box.left + (x + 0.5) * box.width / width, box.top + (y + 0.5) * box.height / height];
}

async function drag(page, x1, y1, x2, y2, steps) {
  await page.mouse.move(...await at(page, x1, y1));
  await page.mouse.down();
  await page.mouse.move(...await at(page, x2, y2), { steps });
  await page.mouse.up();
}

// Touch points land on whole CSS pixels, of which a screen pixel may be a
// fraction on a phone: a finger goes to the whole CSS pixel nearest the
// centre of screen pixel (x, y), and this gives the screen pixel it is on.
async function fingerAt(page, x, y) {
  const [cx, cy] = (await at(page, x, y)).map(Math.round);
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return { cx, cy, x: Math.floor((cx - box.left) * width / box.width), y: Math.floor((cy - box.top) * height / box.height) };
}

// A finger on a phone: down where the drag starts, `steps` moves, up.
// Returns the script of the same drag over the pixels the finger was on.
async function touchDrag(page, x1, y1, x2, y2, steps) {
  const start = await fingerAt(page, x1, y1);
  await page.touchscreen.touchStart(start.cx, start.cy);
  let end = start;
  for (let i = 1; i <= steps; ++i) {
    end = await fingerAt(page, Math.round(x1 + (x2 - x1) * i / steps), Math.round(y1 + (y2 - y1) * i / steps));
    await page.touchscreen.touchMove(end.cx, end.cy);
  }
  await page.touchscreen.touchEnd();
  return `drag ${start.x} ${start.y} ${end.x} ${end.y} ${steps}\n`;
}

async function chord(page, modifier, code) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(code);
  await page.keyboard.up(modifier);
}

// The headless host's screen for `script`, and how the run ended; with
// `bare`, the screen without the cursor too, taken as the script ends.
// A classic BGI program keeps its command line: it is given the options in
// KIRRA_OPTIONS, as its user gives them.
function headless(demo, work, name, script, classic = false, bare = false) {
  const scriptFile = resolve(work, `${name}.txt`);
  const screenshot = resolve(work, `${name}-expected.png`);
  const bareShot = resolve(work, `${name}-expected-bare.png`);
  rmSync(bareShot, { force: true });
  writeFileSync(scriptFile, bare ? `${script}${script && !script.endsWith('\n') ? '\n' : ''}screenshot ${bareShot} nocursor\n` : script);
  const options = ['--headless', '--script', scriptFile, '--screenshot', screenshot];
  const run = classic
    ? spawnSync(demo, [], { encoding: 'utf8', timeout: 60000, cwd: work,
                            env: { ...process.env, KIRRA_OPTIONS: options.map((o) => `'${o}'`).join(' ') } })
    : spawnSync(demo, options, { encoding: 'utf8', timeout: 60000 });
  if (run.status === null) throw new Error(`headless run of ${name} did not end: ${run.error}`);
  return { screen: readIndexedPng(readFileSync(screenshot)).indices,
           bare: existsSync(bareShot) ? readIndexedPng(readFileSync(bareShot)).indices : null, status: run.status,
           stdout: run.stdout, stderr: run.stderr };
}

function compareScreens(actual, expected, work, name) {
  let differing = 0;
  let first = null;
  for (let p = 0; p < expected.length; ++p) {
    if (actual[p] === expected[p]) continue;
    if (differing++ === 0) first = p;
  }
  if (differing === 0) return null;
  const shown = Uint8Array.from(actual, (i) => (i === 255 ? 13 : i));
  writeFileSync(join(work, `${name}-ACTUAL.png`), writeIndexedPng(width, height, shown, vgaBytes));
  const x = first % width;
  const y = Math.floor(first / width);
  return `${differing} pixels differ from the headless screen, the first at (${x}, ${y}): ` +
         `${actual[first]} instead of ${expected[first]}; see ${name}-ACTUAL.png`;
}

// What the user does in the page, and the script that says the same to the
// headless host. `ends`: the run ends, with `line` on the page and `code`.
const cases = [
  { name: 'start', script: '', act: async () => {} },
  { name: 'move-by-title-bar', script: 'drag 100 115 260 215 8\n',
    act: (page) => drag(page, 100, 115, 260, 215, 8) },
  // Three screen pixels a pixel: the pointer lands on the same screen pixels.
  { name: 'move-by-title-bar-scaled', script: 'drag 100 115 260 215 8\n', viewport: { width: 2000, height: 1600 }, scale: 3,
    act: (page) => drag(page, 100, 115, 260, 215, 8) },
  // Two device pixels a CSS pixel: the scale counts device pixels, so a
  // screen pixel is still a whole square of them.
  { name: 'move-by-title-bar-hidpi', script: 'drag 100 115 260 215 8\n',
    viewport: { width: 800, height: 600, deviceScaleFactor: 2 }, scale: 2,
    act: (page) => drag(page, 100, 115, 260, 215, 8) },
  // A drag that leaves the canvas ends where the pointer is let go, clamped
  // to the screen.
  { name: 'move-beyond-the-screen', script: 'drag 100 115 -40 530 8\n',
    act: (page) => drag(page, 100, 115, -40, 530, 8) },
  // After a drag the pointer leaves the window straight for the desktop:
  // the cursor is what the program made of the moves, so it shows whether
  // both hosts reported the same ones.
  { name: 'cursor-after-drag', script: 'drag 100 115 260 215 8\nmove 500 400\n',
    act: async (page) => { await drag(page, 100, 115, 260, 215, 8); await page.mouse.move(...await at(page, 500, 400)); } },
  { name: 'resize-by-corner', script: 'drag 289 299 340 360 6\n',
    act: (page) => drag(page, 289, 299, 340, 360, 6) },
  // A finger drag on a phone is a left drag, a tap a click; the picture is
  // at its largest crisp scale in either orientation.
  { name: 'touch-move-by-title-bar', device: 'Pixel 5',
    act: (page) => touchDrag(page, 100, 115, 260, 215, 8) },
  { name: 'touch-resize-by-corner', device: 'Pixel 5 landscape',
    act: (page) => touchDrag(page, 289, 299, 340, 360, 6) },
  { name: 'touch-tap-closes-menu', device: 'iPhone 13',
    act: async (page) => {
      await page.keyboard.press('F3');
      await settle(page);
      const finger = await fingerAt(page, 500, 400);
      await page.touchscreen.tap(finger.cx, finger.cy);
      return `key f3\nclick ${finger.x} ${finger.y}\n`;
    } },
  // The page's own row of keys, pressed with a finger.
  { name: 'key-row', script: 'key shift+tab\nkey f3\nkey esc\nkey tab\n', device: 'Pixel 5',
    act: async (page) => {
      for (const label of ['Shift+Tab', 'F3', 'Esc', 'Tab']) {
        const button = await page.waitForSelector(`#keyrow ::-p-text(${label})`);
        await button.tap();
        await settle(page);
      }
    } },
  { name: 'key-row-alt-x', script: 'key alt+x\n', device: 'Pixel 5', ends: { line: ' Thanks for using Kirra', code: 0 },
    act: async (page) => (await page.waitForSelector('#keyrow ::-p-text(Alt+X)')).tap() },
  // The phone's keyboard, brought up by the page's button, types
  // characters, not keys.
  { name: 'phone-keyboard', script: 'type Hello, kirra 42\n', device: 'Pixel 5',
    act: async (page) => {
      await (await page.waitForSelector('#keyboard')).tap();
      await page.keyboard.sendCharacter('Hello, kirra 42');
    } },
  // A drag whose button is let go while another page has the pointer and
  // the focus ends where the pointer was last seen, once the page hears of it.
  { name: 'release-while-away', script: 'drag 100 115 260 215 8\nmove 500 400\n',
    act: async (page) => {
      await page.mouse.move(...await at(page, 100, 115));
      await page.mouse.down();
      await page.mouse.move(...await at(page, 260, 215), { steps: 8 });
      await settle(page);
      const other = await page.browser().newPage();
      await other.bringToFront();
      await other.close();
      await page.bringToFront();
      // The pointer comes back with no button held (puppeteer's own mouse
      // still holds its button, so the move goes to the browser directly).
      const [x, y] = await at(page, 500, 400);
      const cdp = await page.createCDPSession();
      await cdp.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y, button: 'none', buttons: 0 });
      await cdp.detach();
    } },
  { name: 'menu-opened', script: 'key f3\n', act: (page) => page.keyboard.press('F3') },
  { name: 'menu-closed', script: 'key f3\nkey esc\n',
    act: async (page) => { await page.keyboard.press('F3'); await settle(page); await page.keyboard.press('Escape'); } },
  { name: 'typed-text', script: 'type Hello, kirra 42\n',
    act: async (page) => {
      await chord(page, 'Shift', 'KeyH');
      await page.keyboard.type('ello, kirra 42');
    } },
  // The manager's refusal beeps: a tone and a pause in the browser's time.
  { name: 'ctrl-esc-beeps', script: 'key ctrl+esc\ntype x\n',
    act: async (page) => { await chord(page, 'Control', 'Escape'); await page.keyboard.type('x'); } },
  { name: 'alt-x-ends', script: 'key alt+x\n', ends: { line: ' Thanks for using Kirra', code: 0 },
    act: (page) => chord(page, 'Alt', 'KeyX') },
];

async function runCase(browser, base, options, c, problems) {
  const program = c.program || 'kirra-demo';
  const page = await openPage(browser, `${base}/${program}.html${c.query || ''}`, problems, c.viewport, c.device);
  try {
    // A case whose input lands where the device puts it says afterwards
    // what it did.
    const acted = await c.act(page);
    await settle(page, Boolean(c.ends || c.query));
    // A run that ends, or plays a script, has no pointer of the user's.
    const expected = headless(c.headless || options.demo, options.work, c.name, acted || c.script, c.classic,
                              !c.ends && !c.query);
    const failures = [];
    const shownWidth = await page.evaluate(
      () => document.getElementById('screen').getBoundingClientRect().width * window.devicePixelRatio);
    // The largest whole scale that fits, unless the case names it.
    const scale = c.scale || await page.evaluate(() => window.kirra.scale);
    if (Math.abs(shownWidth - width * scale) > 0.05)
      failures.push(`canvas ${shownWidth} device pixels wide, not ${width} x ${scale}`);
    if (c.device) {
      // The frame round the screen takes 14 CSS pixels each way.
      const room = await page.evaluate(() => ({ w: (window.innerWidth - 14) * devicePixelRatio,
                                                h: (window.innerHeight - 14) * devicePixelRatio }));
      if (width * (scale + 1) <= room.w && height * (scale + 1) <= room.h)
        failures.push(`scale ${scale} where ${scale + 1} fits in ${room.w} x ${room.h}`);
    }
    failures.push(...compareSeen(await readScreen(page), await readBrowserCursor(page), expected.screen, expected.bare,
                                 scale, options.work, c.name));
    const state = await page.evaluate(() => ({
      state: window.kirra.state, code: window.kirra.exitCode, line: document.getElementById('end').textContent }));
    // A script that runs out ends the run as a finished script does, quietly.
    if (c.query && (state.code !== 0 || state.line !== ''))
      failures.push(`ended with code ${state.code}, writing '${state.line}'`);
    if (c.ends) {
      if (state.line !== c.ends.line) failures.push(`end line '${state.line}', not '${c.ends.line}'`);
      if (state.code !== c.ends.code) failures.push(`exit code ${state.code}, not ${c.ends.code}`);
      if (expected.stdout.trim() !== c.ends.line.trim()) failures.push(`headless wrote '${expected.stdout}'`);
    }
    return failures;
  } finally {
    await page.close();
  }
}

// A program's own scripts given in the page's address end as they do
// headless, on the same screen. The page fetches them from `served`.
// A classic program's scripts take screenshots while it waits, which the
// page does not write: it is given them without, in its address, and the
// screen compared is the one the program leaves at closegraph.
function scriptCases(program, headlessProgram, folder, served, only = null, classic = false) {
  return readdirSync(folder).filter((f) => f.endsWith('.txt') && (!only || only.includes(f))).sort().map((file) => {
    let script = readFileSync(join(folder, file), 'utf8');
    if (classic) script = script.split('\n').filter((line) => !/^\s*screenshot\b/.test(line)).join('\n');
    return {
      name: `${program}-script-${file.replace(/\.txt$/, '')}`,
      program,
      headless: headlessProgram,
      classic,
      script,
      query: classic ? `?script=${encodeURIComponent(script)}` : `?script-file=${served}/${encodeURIComponent(file)}`,
      act: async () => {},
    };
  });
}

// A bad script line stops the page's program before it starts, with the
// line the command line gives.
async function badScript(browser, base, problems, options) {
  const text = 'key f3\njump 1 2\n';
  const file = join(options.work, 'script');
  writeFileSync(file, text);
  const run = spawnSync(options.demo, ['--headless', '--script', 'script'], { cwd: options.work, encoding: 'utf8' });
  const page = await openPage(browser, `${base}/kirra-demo.html?script=${encodeURIComponent(text)}`, problems);
  try {
    const state = await page.evaluate(() => ({
      code: window.kirra.exitCode, line: document.getElementById('end').textContent }));
    const failures = [];
    if (state.code !== run.status) failures.push(`exit code ${state.code}, headless ${run.status}`);
    if (state.line !== run.stderr.trim()) failures.push(`line '${state.line}', headless '${run.stderr.trim()}'`);
    return failures;
  } finally {
    await page.close();
  }
}

// At a fractional pixel ratio a screen pixel is a fraction of a CSS pixel:
// the pointer's place, to the fraction, decides which one it is on. Each
// position is the centre of a screen pixel; the cursor drawn there must be
// where the headless host draws it.
async function fractionalRatios(browser, base, problems, options) {
  const failures = [];
  const positions = [];
  for (let j = 0; j < 8; ++j) {
    for (let i = 0; i < 9; ++i) positions.push([13 + i * 71 + (j % 3), 9 + j * 59 + (i % 3)]);
  }
  for (const ratio of [1.5, 1.25]) {
    const page = await openPage(browser, `${base}/kirra-demo.html`, problems,
                                { width: 800, height: 600, deviceScaleFactor: ratio });
    try {
      let misses = 0;
      for (const [x, y] of positions) {
        await page.mouse.move(...await at(page, x, y));
        await settle(page);
        const expected = headless(options.demo, options.work, `ratio-${x}-${y}`, `move ${x} ${y}\n`, false, true);
        const scale = await page.evaluate(() => window.kirra.scale);
        if (compareSeen(await readScreen(page), await readBrowserCursor(page), expected.screen, expected.bare, scale,
                        options.work, `ratio-${ratio}-${x}-${y}`).length) ++misses;
      }
      if (misses) failures.push(`at ratio ${ratio}, ${misses} of ${positions.length} positions off their pixel`);
      // The ratio changes under the page (another screen, a zoom) with the
      // window's size as it was: the screen is fitted again.
      await page.setViewport({ width: 800, height: 600, deviceScaleFactor: 2 });
      await page.waitForFunction(() => window.kirra.scale === 2, { timeout: 5000 }).catch(() => {});
      const shown = await page.evaluate(
        () => document.getElementById('screen').getBoundingClientRect().width * window.devicePixelRatio);
      if (Math.abs(shown - 2 * width) > 0.05) failures.push(`after a change of ratio to 2, ${shown} device pixels wide`);
    } finally {
      await page.close();
    }
  }
  return failures;
}

// The cursor goes from the browser to the canvas and back as the pointer
// leaves the canvas and comes back, and as the program confines it (a
// window dragged against the screen's edge keeps the driver's cursor short
// of the pointer): at each step the user sees one cursor, the headless
// host's, and the canvas keeps none where it no longer is.
async function cursorSwitches(browser, base, problems, options) {
  const failures = [];
  const page = await openPage(browser, `${base}/kirra-demo.html`, problems);
  try {
    let script = '';
    const look = async (what, steps) => {
      script += steps;
      await settle(page);
      const expected = headless(options.demo, options.work, `switches-${failures.length}-${what.replace(/\W+/g, '-')}`,
                                script, false, true);
      const scale = await page.evaluate(() => window.kirra.scale);
      for (const failure of compareSeen(await readScreen(page), await readBrowserCursor(page), expected.screen,
                                        expected.bare, scale, options.work, `switches-${what.replace(/\W+/g, '-')}`))
        failures.push(`${what}: ${failure}`);
    };
    await page.mouse.move(...await at(page, 500, 400));
    await look('on the canvas', 'move 500 400\n');
    // Off the canvas with no button held, the driver keeps the last place.
    await page.mouse.move(795, 595);
    await look('off the canvas', '');
    // Back on the same pixel: the driver's cursor does not move, only who
    // draws it changes.
    await page.mouse.move(...await at(page, 500, 400));
    await look('back on the canvas', '');
    await page.mouse.move(...await at(page, 200, 300));
    await look('elsewhere on the canvas', 'move 200 300\n');
    await drag(page, 100, 115, 635, 115, 8);
    await look('held back by the range', 'drag 100 115 635 115 8\n');
    await page.mouse.move(...await at(page, 400, 300));
    await look('free again', 'move 400 300\n');
  } finally {
    await page.close();
  }
  return failures;
}

// The session saved from the page, replayed by the headless host, gives
// the page's screen.
async function savedSession(browser, base, problems, options) {
  const page = await openPage(browser, `${base}/kirra-demo.html`, problems);
  const downloads = join(options.work, 'downloads');
  mkdirSync(downloads, { recursive: true });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await drag(page, 100, 115, 260, 215, 8);
    await settle(page);
    await drag(page, 289 + 60, 299 + 85, 300, 300, 5);
    await settle(page);
    await page.keyboard.press('F3');
    await settle(page);
    await page.keyboard.press('Escape');
    await settle(page);
    await page.keyboard.press('Tab');
    await page.mouse.move(...await at(page, 520, 60));
    await settle(page);
    const screen = await readScreen(page);
    const cursor = await readBrowserCursor(page);
    const scale = await page.evaluate(() => window.kirra.scale);
    await page.click('#save');
    const file = join(downloads, 'kirra-demo-session.txt');
    for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((done) => setTimeout(done, 100));
    if (!existsSync(file)) return ['no session file was downloaded'];
    const expected = headless(options.demo, options.work, 'saved-session', readFileSync(file, 'utf8'), false, true);
    return compareSeen(screen, cursor, expected.screen, expected.bare, scale, options.work, 'saved-session');
  } finally {
    await page.close();
  }
}

// The browser's clipboard in the gallery's name field: a paste brings its
// text (the paste keystroke waits for it), a copy hands the selection to the
// page's clipboard, and the wheel over the fruit list scrolls it. The caret
// blinks in real time, so the list and the field's first letters are
// compared with the headless host's, away from the caret.
async function clipboardAndWheel(browser, base, problems, options) {
  const page = await openPage(browser, `${base}/kirra-gallery.html`, problems);
  try {
    await page.evaluate(() => {
      const key = (type, init) => window.dispatchEvent(new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init }));
      key('keydown', { code: 'ControlLeft', key: 'Control', ctrlKey: true });
      key('keydown', { code: 'KeyV', key: 'v', ctrlKey: true });
      const data = new DataTransfer();
      data.setData('text/plain', 'Grace Hopper');
      document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      key('keyup', { code: 'KeyV', key: 'v', ctrlKey: true });
      key('keyup', { code: 'ControlLeft', key: 'Control' });
    });
    await settle(page);
    for (let i = 0; i < 6; ++i) await chord(page, 'Shift', 'ArrowLeft');
    await chord(page, 'Control', 'KeyC');
    await page.keyboard.press('End');
    await settle(page);
    const failures = [];
    const copied = await page.evaluate(() => window.kirra.clipboard);
    if (copied !== 'Hopper') failures.push(`the page's clipboard holds '${copied}' after Ctrl+C, not 'Hopper'`);
    await page.mouse.move(...await at(page, 180, 320));
    for (let i = 0; i < 2; ++i) {
      await page.mouse.wheel({ deltaY: 100 });
      await settle(page);
    }
    const screen = await readScreen(page);
    const script = 'clipboard Grace Hopper\nkey ctrl+v\n' + 'key shift+left\n'.repeat(6) +
                   'key ctrl+c\nkey end\nwheel 1 180 320\nwheel 1 180 320\n';
    const expected = headless(resolve(options.gallery), options.work, 'clipboard-and-wheel', script, false, true);
    // The fruit list, and the field's first letters, without any cursor.
    for (const [name, x1, y1, x2, y2] of [['list', 32, 114, 170, 300], ['field', 92, 68, 150, 80]]) {
      let differing = 0;
      for (let y = y1; y <= y2; ++y)
        for (let x = x1; x <= x2; ++x) if (screen[y * width + x] !== expected.bare[y * width + x]) ++differing;
      if (differing) failures.push(`the ${name} differs from the headless screen in ${differing} pixels`);
    }
    return failures;
  } finally {
    await page.close();
  }
}

// The editor's page saves on the page's own disk and hands the file to the
// user as a download, under the name typed in its Save box.
async function editorDownload(browser, base, problems, options) {
  const page = await openPage(browser, `${base}/kirra-editor.html`, problems);
  const downloads = join(options.work, 'downloads-editor');
  mkdirSync(downloads, { recursive: true });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.keyboard.type('Typed in a page.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Second line.');
    await settle(page);
    await chord(page, 'Control', 'KeyS');
    await settle(page);
    await page.keyboard.type('note.txt');
    await page.keyboard.press('Enter');
    const file = join(downloads, 'note.txt');
    for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((done) => setTimeout(done, 100));
    if (!existsSync(file)) return ['the saved file was not downloaded'];
    const text = readFileSync(file, 'utf8');
    const expected = 'Typed in a page.\nSecond line.';
    return text === expected ? [] : [`the download holds ${JSON.stringify(text)}, not ${JSON.stringify(expected)}`];
  } finally {
    await page.close();
  }
}

// A session saved with a window that ticks (the example's clock, the time
// of day) replays to the same screen: the recording keeps the moment the
// clock started at, the time between events, and the time up to the save.
async function savedTickingSession(browser, base, problems, options) {
  const page = await openPage(browser, `${base}/kirra-example.html`, problems);
  const downloads = join(options.work, 'downloads-ticking');
  mkdirSync(downloads, { recursive: true });
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await new Promise((done) => setTimeout(done, 1300));
    await page.mouse.move(...await at(page, 600, 460));
    await settle(page);
    // Just after the clock's next tick, so that the save comes well before
    // the one after.
    const before = await readScreen(page);
    for (let i = 0; i < 60 && compareScreens(await readScreen(page), before, options.work, 'ticking-wait') === null; ++i)
      await new Promise((done) => setTimeout(done, 25));
    const screen = await readScreen(page);
    const cursor = await readBrowserCursor(page);
    const scale = await page.evaluate(() => window.kirra.scale);
    await page.click('#save');
    const file = join(downloads, 'kirra-example-session.txt');
    for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((done) => setTimeout(done, 100));
    if (!existsSync(file)) return ['no session file was downloaded'];
    const text = readFileSync(file, 'utf8');
    if (!/^wait \d+$/m.test(text)) return [`the session has no wait line: ${JSON.stringify(text)}`];
    const expected = headless(resolve(options.example), options.work, 'saved-ticking-session', text, false, true);
    return compareSeen(screen, cursor, expected.screen, expected.bare, scale, options.work, 'saved-ticking-session');
  } finally {
    await page.close();
  }
}

// What the page says of itself: the loading sign goes once the program
// runs, an empty script in the address is named as such, and the end of a
// run offers to run again, which does.
async function pageItself(browser, base, problems) {
  const failures = [];
  const page = await openPage(browser, `${base}/kirra-demo.html`, problems);
  try {
    const look = await page.evaluate(() => ({
      loading: document.getElementById('loading').hidden, again: document.getElementById('again').hidden }));
    if (!look.loading) failures.push('the loading sign stays over the running program');
    if (!look.again) failures.push('"Run again" is offered while the program runs');
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.body.classList.contains('full'), { timeout: 5000 }).catch(() => {});
    await settle(page);
    // The whole page is in full screen, so the key row stays, with the
    // button that leaves it; the screen is in the middle.
    const full = await page.evaluate(() => {
      const box = document.getElementById('screen').getBoundingClientRect();
      const inView = (id) => {
        const b = document.getElementById(id).getBoundingClientRect();
        return b.height > 0 && b.top >= 0 && b.bottom <= window.innerHeight;
      };
      return { whole: document.fullscreenElement === document.documentElement, keys: inView('keyrow'),
               button: document.getElementById('fullscreen').textContent,
               off: Math.abs(box.left + box.width / 2 - document.documentElement.clientWidth / 2) };
    });
    if (!full.whole) failures.push('"Full screen" put something other than the whole page in full screen');
    if (!full.keys) failures.push('in full screen the key row is out of view');
    if (full.off > 2) failures.push(`in full screen the screen is ${full.off} CSS pixels off the middle`);
    if (full.button !== 'Leave full screen') failures.push(`in full screen the button says '${full.button}'`);
    await page.click('#fullscreen');
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 }).catch(() => {});
    if (await page.evaluate(() => document.fullscreenElement !== null)) failures.push('the button did not leave full screen');
    await settle(page);
    await chord(page, 'Alt', 'KeyX');
    await settle(page, true);
    await page.click('#again');
    await page.waitForFunction(() => window.kirra && window.kirra.settled(), { timeout: settleTimeoutMs });
    const again = await page.evaluate(() => ({ line: document.getElementById('end').textContent,
                                               offered: !document.getElementById('again').hidden }));
    if (again.line !== '' || again.offered) failures.push(`after "Run again": '${again.line}', button shown ${again.offered}`);
  } finally {
    await page.close();
  }
  for (const query of ['?script=', '?script=%20%0A', '?script-file=']) {
    const empty = await openPage(browser, `${base}/kirra-demo.html${query}`, problems);
    try {
      const state = await empty.evaluate(() => ({ code: window.kirra.exitCode, line: document.getElementById('end').textContent }));
      if (state.code !== 2 || !state.line.includes('nothing in it'))
        failures.push(`${query}: code ${state.code}, line '${state.line}'`);
    } finally {
      await empty.close();
    }
  }
  return failures;
}

// Tables of the source tree, beside this file.
function readTable(relative) {
  const lines = readFileSync(new URL(relative, import.meta.url), 'utf8').split('\n').filter((l) => l);
  const header = lines.shift().split('\t');
  return lines.map((line) => Object.fromEntries(line.split('\t').map((cell, i) => [header[i], cell])));
}

// Every key of the table of host key names, pressed in the page alone and
// with each modifier, gives the keystroke the BIOS table lists (or nothing
// where the BIOS ignores the combination) with the shift flags held.
async function keys(browser, base, problems) {
  // A scan code of "-" marks a combination that stores nothing.
  const bios = new Map(readTable('../../platform/keyboard/bios-keys.tsv').filter((row) => row.scan !== '-')
    .map((row) => [`${row.key} ${row.modifier}`, `${row.scan} ${row.char}`]));
  const modifiers = [['none', null, 0], ['shift', 'ShiftLeft', 2], ['ctrl', 'ControlLeft', 4], ['alt', 'AltLeft', 8]];
  // The browser's own keys (reload, zoom, developer tools, full screen,
  // history) stay the browser's: the program does not read them and the
  // page does not stop the browser's action. Every other key is the
  // program's alone.
  const browserKeys = new Set(['none F5', 'shift F5', 'ctrl F5', 'ctrl KeyR', 'ctrl Equal', 'ctrl Minus', 'ctrl Digit0',
                               'ctrl NumpadAdd', 'ctrl NumpadSubtract', 'ctrl Numpad0', 'none F11', 'none F12',
                               'alt ArrowLeft', 'alt ArrowRight']);
  // The paste keys are the program's and the browser's both: the browser
  // answers them with the paste event that brings the clipboard's text.
  const pasteKeys = new Set(['ctrl KeyV', 'shift Insert']);
  const page = await openPage(browser, `${base}/kirra-web-keyecho.html`, problems);
  const failures = [];
  const lines = () => page.evaluate(() => document.getElementById('end').textContent.split('\n'));
  // Registered after the page's own handler, so it sees what that did.
  await page.evaluate(() => window.addEventListener('keydown', (event) => {
    if (!/^(Shift|Control|Alt)/.test(event.code)) window.lastKeyPrevented = event.defaultPrevented;
  }));
  try {
    let seen = (await lines()).length;
    // Esc, last and alone, ends the program.
    const rows = readTable('../../hosts/host-keys.tsv').filter((row) => row.dom !== '-');
    rows.sort((a, b) => (a.bios === 'esc') - (b.bios === 'esc'));
    for (const row of rows) {
      if (row.bios === 'esc') {
        await page.keyboard.press(row.dom);
        await settle(page, true);
        const last = (await lines()).slice(seen);
        const code = await page.evaluate(() => window.kirra.exitCode);
        if (last.join('|') !== `${bios.get('esc none')} 0` || code !== 0)
          failures.push(`${row.dom} read ${JSON.stringify(last)} and ended with ${code}`);
        continue;
      }
      for (const [modifier, modifierCode, flags] of modifiers) {
        try {
          if (modifierCode) await page.keyboard.down(modifierCode);
          await page.keyboard.press(row.dom);
          if (modifierCode) await page.keyboard.up(modifierCode);
        } catch (error) {
          // The driver knows no such key on its keyboard: nothing to press.
          if (modifier === 'none') console.log(`     (${row.dom} cannot be pressed by the driver: ${error.message})`);
          break;
        }
        await settle(page);
        const now = await lines();
        const got = now.slice(seen);
        seen = now.length;
        const kept = browserKeys.has(`${modifier} ${row.dom}`);
        const prevented = await page.evaluate(() => window.lastKeyPrevented);
        const shared = pasteKeys.has(`${modifier} ${row.dom}`);
        if (prevented === (kept || shared))
          failures.push(`${modifier}+${row.dom}: ${kept || shared ? 'taken from the browser' : 'left to the browser as well'}`);
        const want = kept ? null : bios.get(`${row.bios} ${modifier}`);
        const expected = want ? [`${want} ${flags}`] : [];
        if (got.join('|') !== expected.join('|'))
          failures.push(`${modifier}+${row.dom}: read ${JSON.stringify(got)}, table ${JSON.stringify(expected)}`);
      }
    }
    return failures;
  } finally {
    await page.close();
  }
}

// A classic BGI program's getch in the page, with real keys: a character,
// a grey arrow as 0 and its scan code, and Esc, which ends it.
async function classicKeys(browser, base, problems) {
  const page = await openPage(browser, `${base}/kirra-bgi-keys.html`, problems);
  try {
    for (const key of ['a', 'ArrowUp', 'Escape']) await page.keyboard.press(key);
    await settle(page, true);
    const state = await page.evaluate(() => ({
      code: window.kirra.exitCode, lines: document.getElementById('end').textContent.split('\n') }));
    const expected = ['before: graphresult -1 after a line', 'kbhit 1 getch 97', 'kbhit 1 getch 0',
                      'kbhit 1 getch 72', 'kbhit 1 getch 27', 'after: graphresult -1 after a circle'];
    const failures = [];
    if (state.lines.join('|') !== expected.join('|'))
      failures.push(`wrote ${JSON.stringify(state.lines)}, not ${JSON.stringify(expected)}`);
    if (state.code !== 0) failures.push(`ended with code ${state.code}`);
    return failures;
  } finally {
    await page.close();
  }
}

// A program of one's own and a classic C program, built from the installed
// browser package the ways their authors build them (installed_pages.sh):
// each runs as a page to the screen it gives headless, and the program's
// key row has its own end, Ctrl+Q, where the demo's has Alt+X.
async function installedPages(browser, base, problems, options) {
  const failures = [];
  const golden = readIndexedPng(readFileSync(new URL('../package/own/golden/start.png', import.meta.url))).indices;
  let page = await openPage(browser, `${base}/own/own-chart.html?script-file=/own-scripts/start.txt`, problems);
  try {
    await settle(page, true);
    const difference = compareScreens(await readScreen(page), golden, options.work, 'own-chart-start');
    if (difference) failures.push(`own-chart's page: ${difference}`);
  } finally {
    await page.close();
  }
  const rowOf = (p) => p.evaluate(() => [...document.querySelectorAll('#keyrow button')].map((b) => b.textContent));
  page = await openPage(browser, `${base}/own/own-chart.html`, problems, null, 'Pixel 5');
  try {
    const row = await rowOf(page);
    if (!row.includes('Ctrl+Q') || row.includes('Alt+X')) failures.push(`own-chart's key row is ${JSON.stringify(row)}`);
    const button = await page.waitForSelector('#keyrow ::-p-text(Ctrl+Q)');
    await button.tap();
    await settle(page, true);
    const end = await page.evaluate(() => ({ code: window.kirra.exitCode, line: document.getElementById('end').textContent }));
    if (end.code !== 0 || end.line !== 'own-chart closed')
      failures.push(`own-chart's Ctrl+Q ended it with ${end.code}, writing '${end.line}'`);
  } finally {
    await page.close();
  }
  page = await openPage(browser, `${base}/kirra-demo.html`, problems);
  try {
    const row = await rowOf(page);
    if (!row.includes('Alt+X')) failures.push(`the demo's key row is ${JSON.stringify(row)}`);
  } finally {
    await page.close();
  }
  if (options.classic) {
    const script = readFileSync(join(options['classic-scripts'], 'fills.txt'), 'utf8').split('\n')
      .filter((line) => !/^\s*screenshot\b/.test(line)).join('\n');
    page = await openPage(browser, `${base}/bgi/fills.html?script=${encodeURIComponent(script)}`, problems);
    try {
      await settle(page, true);
      const expected = headless(join(resolve(options.classic), 'kirra-bgi-fills'), options.work, 'installed-fills', script, true);
      const difference = compareScreens(await readScreen(page), expected.screen, options.work, 'installed-fills');
      if (difference) failures.push(`fills.c's page from kirra-bgi-page: ${difference}`);
    } finally {
      await page.close();
    }
  }
  return failures;
}

// Where the screen and the page's controls are, in CSS pixels of the
// viewport.
function layout(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return { screen: box('screen'), keyrow: box('keyrow'), tools: box('tools'), end: box('end'),
             viewWidth: document.documentElement.clientWidth, viewHeight: window.innerHeight,
             scrolls: document.documentElement.scrollHeight > window.innerHeight,
             scale: window.kirra.scale, ratio: window.devicePixelRatio };
  });
}

// A phone (an iPhone 13, 390 x 844 CSS pixels at 3 device pixels each):
// upright the screen is the viewport's width; sideways the key row and the
// end line are in view with nothing to scroll; a bad or empty script in the
// address fits the canvas as a good one does.
async function phones(browser, base, problems) {
  const failures = [];
  let page = await openPage(browser, `${base}/kirra-demo.html`, problems, null, 'iPhone 13');
  try {
    const upright = await layout(page);
    if (Math.abs(upright.screen.width - upright.viewWidth) > 0.5)
      failures.push(`upright the screen is ${upright.screen.width} of ${upright.viewWidth} CSS pixels wide`);
    const inView = (b, l) => b.top >= 0 && b.bottom <= l.viewHeight && b.left >= 0 && b.right <= l.viewWidth;
    if (!inView(upright.keyrow, upright)) failures.push('upright the key row is out of view');
  } finally {
    await page.close();
  }
  page = await openPage(browser, `${base}/kirra-demo.html`, problems, null, 'iPhone 13 landscape');
  try {
    const sideways = await layout(page);
    const inView = (b) => b.height > 0 && b.top >= 0 && b.bottom <= sideways.viewHeight && b.right <= sideways.viewWidth;
    if (!inView(sideways.keyrow) || !inView(sideways.tools) || sideways.scrolls)
      failures.push(`sideways the key row is at ${JSON.stringify(sideways.keyrow)} in ${sideways.viewWidth} x ${sideways.viewHeight}`);
    if (!Number.isInteger(sideways.scale)) failures.push(`sideways the scale is ${sideways.scale}, not a whole number`);
    // The row's own end key ends the demo; its line is in view.
    const button = await page.waitForSelector('#keyrow ::-p-text(Alt+X)');
    await button.tap();
    await settle(page, true);
    const ended = await layout(page);
    if (!(ended.end.height > 0 && ended.end.bottom <= ended.viewHeight) || ended.scrolls)
      failures.push(`sideways the end line is at ${JSON.stringify(ended.end)} in ${ended.viewWidth} x ${ended.viewHeight}`);
  } finally {
    await page.close();
  }
  for (const query of ['', '?script=', '?script=jump%201']) {
    page = await openPage(browser, `${base}/kirra-demo.html${query}`, problems, { width: 1400, height: 1100 });
    try {
      const fitted = await layout(page);
      if (fitted.scale !== 2 || Math.abs(fitted.screen.width - 1280) > 0.05)
        failures.push(`at 1400 x 1100 with '${query}' the screen is ${fitted.screen.width} wide, scale ${fitted.scale}`);
    } finally {
      await page.close();
    }
  }
  return failures;
}

// A tap on the gallery's name field brings up the phone's keyboard (the
// page's text input has the focus), what is typed there goes into the
// field, and a tap elsewhere lets the keyboard go.
async function phoneKeyboard(browser, base, problems, options) {
  const failures = [];
  const page = await openPage(browser, `${base}/kirra-gallery.html`, problems, null, 'iPhone 13');
  try {
    const typingFocused = () => page.evaluate(() => document.activeElement === document.getElementById('typing'));
    if (await typingFocused()) failures.push('the keyboard is up before any tap');
    const field = await fingerAt(page, 200, 74);
    await page.touchscreen.tap(field.cx, field.cy);
    await settle(page);
    if (!(await typingFocused())) failures.push('a tap on the name field brought up no keyboard');
    for (const character of 'Ann') await page.keyboard.sendCharacter(character);
    await settle(page);
    if (options.gallery) {
      const expected = headless(resolve(options.gallery), options.work, 'phone-keyboard',
                                `click ${field.x} ${field.y}\ntype Ann\n`);
      const difference = compareScreens(await readScreen(page), expected.screen, options.work, 'phone-keyboard');
      if (difference) failures.push(`typed on the phone's keyboard: ${difference}`);
    }
    const list = await fingerAt(page, 100, 200);
    await page.touchscreen.tap(list.cx, list.cy);
    await settle(page);
    if (await typingFocused()) failures.push('a tap on the list left the keyboard up');
  } finally {
    await page.close();
  }
  return failures;
}

// Two fingers on a title bar are the browser's zoom, not a drag: the
// window stays where it is, and the program is left with no button held.
async function twoFingers(browser, base, problems, options) {
  const page = await openPage(browser, `${base}/kirra-demo.html`, problems, null, 'iPhone 13');
  try {
    const cdp = await page.createCDPSession();
    const [a, b] = [await fingerAt(page, 100, 115), await fingerAt(page, 140, 115)];
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const point = (f, dx, id) => ({ x: f.cx + dx, y: f.cy + dx, id });
    await touch('touchStart', [point(a, 0, 1)]);
    await touch('touchStart', [point(a, 0, 1), point(b, 0, 2)]);
    for (let step = 1; step <= 6; ++step) await touch('touchMove', [point(a, -8 * step, 1), point(b, 8 * step, 2)]);
    await touch('touchEnd', []);
    await settle(page);
    const expected = headless(options.demo, options.work, 'two-fingers', '');
    const difference = compareScreens(await readScreen(page), expected.screen, options.work, 'two-fingers');
    const failures = difference ? [`after two fingers on the title bar: ${difference}`] : [];
    // The browser may zoom on the canvas, and so back out of a zoom: the
    // screen fills an upright phone's width, where nothing else is to pinch.
    const zoom = await page.evaluate(() => ({
      touch: getComputedStyle(document.getElementById('screen')).touchAction,
      viewport: document.querySelector('meta[name=viewport]').content }));
    if (!/pinch-zoom|auto|manipulation/.test(zoom.touch) || /user-scalable=no|maximum-scale=1\b/.test(zoom.viewport))
      failures.push(`the page cannot be zoomed: touch-action ${zoom.touch}, viewport '${zoom.viewport}'`);
    return failures;
  } finally {
    await page.close();
  }
}

// The page's buttons from the keyboard: Enter and Space on a focused one
// act on it, and the program reads neither. Typing follows the user's
// layout: the character its key gives in code page 437 with the key's
// place, a character the PC has not got refused with the beep, a dead key
// composing with the next.
async function pageKeyboard(browser, base, problems) {
  const failures = [];
  const page = await openPage(browser, `${base}/kirra-web-keyecho.html`, problems);
  const lines = () => page.evaluate(() => document.getElementById('end').textContent.split('\n').slice(1));
  try {
    await page.focus('#fullscreen');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.body.classList.contains('full'), { timeout: 5000 }).catch(() => {});
    if (!(await page.evaluate(() => document.fullscreenElement !== null))) failures.push('Enter on "Full screen" did nothing');
    await page.keyboard.press('Space');
    await page.waitForFunction(() => !document.body.classList.contains('full'), { timeout: 5000 }).catch(() => {});
    if (await page.evaluate(() => document.fullscreenElement !== null)) failures.push('Space on "Leave full screen" did nothing');
    await settle(page);
    if ((await lines()).length) failures.push(`the program read the button's keys: ${JSON.stringify(await lines())}`);
    await page.focus('#screen');
    const cdp = await page.createCDPSession();
    const key = async (k, code, text = k) => {
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: k, code, text: k === 'Dead' ? '' : text });
      await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code });
    };
    const typed = [
      // [what, keys pressed, keystrokes read (scan, character, shift flags), refused]
      ['a German ü', [['ü', 'BracketLeft']], ['26 129 0'], 0],
      ['a French é', [['é', 'Digit2']], ['3 130 0'], 0],
      ['a German z', [['z', 'KeyY']], ['44 122 0'], 0],
      ['the euro sign', [['€', 'KeyE']], [], 1],
      ['a dead circumflex and e', [['Dead', 'BracketLeft'], ['ê', 'KeyE']], ['18 136 0'], 0],
      ['a dead circumflex and z', [['Dead', 'BracketLeft'], ['ẑ', 'KeyZ']], [], 1],
    ];
    let seen = 0;
    for (const [what, presses, expected, refusals] of typed) {
      const refusedBefore = await page.evaluate(() => window.kirra.refused);
      for (const [k, code] of presses) await key(k, code);
      await settle(page);
      const got = (await lines()).slice(seen);
      seen += got.length;
      const refused = (await page.evaluate(() => window.kirra.refused)) - refusedBefore;
      if (got.join('|') !== expected.join('|') || refused !== refusals)
        failures.push(`${what}: read ${JSON.stringify(got)}, ${refused} refused; not ${JSON.stringify(expected)}, ${refusals}`);
    }
    return failures;
  } finally {
    await page.close();
  }
}

async function test(options) {
  for (const required of ['web', 'demo', 'scripts', 'work']) {
    if (!options[required]) throw new Error(`--${required} is needed`);
  }
  options.demo = resolve(options.demo);
  const folders = { '/scripts/': options.scripts, '/': options.web };
  let all = [...cases, ...scriptCases('kirra-demo', options.demo, options.scripts, 'scripts')];
  if (options.example) {
    if (!options['example-scripts']) throw new Error('--example-scripts goes with --example');
    folders['/example-scripts/'] = options['example-scripts'];
    all.push(...scriptCases('kirra-example', resolve(options.example), options['example-scripts'], 'example-scripts'));
  }
  if (options.gallery) {
    if (!options['gallery-scripts']) throw new Error('--gallery-scripts goes with --gallery');
    folders['/gallery-scripts/'] = options['gallery-scripts'];
    all.push(...scriptCases('kirra-gallery', resolve(options.gallery), options['gallery-scripts'], 'gallery-scripts'));
  }
  const checks = [['bad-script', badScript], ['keys', keys], ['fractional-ratios', fractionalRatios],
                  ['saved-session', savedSession], ['cursor-switches', cursorSwitches], ['page-itself', pageItself],
                  ['phones', phones], ['two-fingers', twoFingers], ['page-keyboard', pageKeyboard],
                  ['editor-download', editorDownload]];
  if (options.gallery) checks.push(['gallery-field-keyboard', phoneKeyboard]);
  if (options.example) checks.push(['saved-ticking-session', savedTickingSession]);
  // Pages made from the installed package (installed_pages.sh).
  if (options.installed) {
    folders['/own/'] = join(options.installed, 'own', 'web');
    folders['/bgi/'] = join(options.installed, 'bgi');
    folders['/own-scripts/'] = fileURLToPath(new URL('../package/own/scripts', import.meta.url));
    checks.push(['installed-pages', installedPages]);
  }
  if (options.classic) {
    if (!options['classic-scripts']) throw new Error('--classic-scripts goes with --classic');
    all.push(...scriptCases('kirra-bgi-fills', join(resolve(options.classic), 'kirra-bgi-fills'),
                            options['classic-scripts'], null, ['fills.txt'], true));
    checks.push(['classic-keys', classicKeys]);
  }
  if (options.gallery) checks.push(['clipboard-and-wheel', clipboardAndWheel]);
  // --only REGEX: the cases whose names match, for a quick look at a few.
  const only = options.only ? new RegExp(options.only) : null;
  if (only) all = all.filter((c) => only.test(c.name));
  rmSync(options.work, { recursive: true, force: true });
  mkdirSync(options.work, { recursive: true });
  const server = await serve(folders);
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = mkdtempSync(join(tmpdir(), 'kirra-web-'));
  const browser = await launchBrowser(findBrowser(options.browser), profile);
  let failed = 0;
  try {
    for (const c of all) {
      const problems = [];
      let failures;
      try {
        failures = await runCase(browser, base, options, c, problems);
      } catch (error) {
        failures = [String(error.message || error)];
      }
      failures.push(...problems);
      report(c.name, failures);
      if (failures.length) ++failed;
    }
    for (const [name, check] of checks.filter(([n]) => !only || only.test(n))) {
      const problems = [];
      const failures = await check(browser, base, problems, options).catch((error) => [String(error.message || error)]);
      failures.push(...problems);
      report(name, failures);
      if (failures.length) ++failed;
    }
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return failed === 0 ? 0 : 1;
}

function report(name, failures) {
  console.log(`${failures.length ? 'FAIL' : 'ok  '} ${name}`);
  for (const f of failures) console.log(`     ${f}`);
}

// CPU time (user and system) of the browser and every process under it, by
// process, each marked whether it draws the browser's own controls: their
// WebUI renderer wakes for a while every half minute or so, with only empty
// pages open as with any other, which is no page's cost.
function processTreeCpu(root) {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }));
  const parents = new Map();
  const cpu = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12])) / ticks);
  }
  const tree = new Map();
  for (const [pid, seconds] of cpu) {
    for (let p = pid; p > 1; p = parents.get(p)) {
      if (p !== root) continue;
      let controls = false;
      try {
        // The browser writes its arguments over its command line as one line.
        controls = /(^|[\s\0])--top-chrome-webui([\s\0]|$)/.test(readFileSync(`/proc/${pid}/cmdline`, 'utf8'));
      } catch {
        // Gone meanwhile: counted as a page's.
      }
      tree.set(pid, { seconds, controls });
      break;
    }
  }
  return tree;
}

// The renderer processes under the browser `root` that draw pages (not the
// browser's own controls), each with its maximum resident size in KB
// (VmHWM).
function pageRenderers(root) {
  const found = new Map();
  for (const pid of processTreeCpu(root).keys()) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!/(^|[\s\0])--type=renderer([\s\0]|$)/.test(command) || /--top-chrome-webui/.test(command)) continue;
      const peak = /^VmHWM:\s+(\d+)/m.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (peak) found.set(pid, Number(peak[1]));
    } catch {
      // Gone meanwhile.
    }
  }
  return found;
}

// The CPU seconds the processes of `after` used since `before` (a process
// that ended meanwhile is not counted), the pages' and the browser's own
// controls' apart.
function cpuSince(before, after) {
  const used = { pages: 0, controls: 0 };
  for (const [pid, now] of after) {
    const spent = now.seconds - (before.has(pid) ? before.get(pid).seconds : 0);
    if (now.controls) used.controls += spent;
    else used.pages += spent;
  }
  return used;
}

// CPU of the whole browser over `seconds` with `url` open, left alone or,
// with `orbit`, with the pointer going round the middle of the page sixty
// times a second, as a hand on a mouse would.
async function browserCpu(browser, url, seconds, orbit) {
  const page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(url);
  if (url.includes('/kirra-')) {
    await page.waitForFunction(() => window.kirra && window.kirra.settled(), { timeout: settleTimeoutMs });
  }
  await new Promise((done) => setTimeout(done, 1000));
  const root = browser.process().pid;
  const before = processTreeCpu(root);
  const start = Date.now();
  for (let step = 0; Date.now() - start < seconds * 1000; ++step) {
    if (orbit) {
      const angle = step * 0.15;
      await page.mouse.move(400 + 180 * Math.cos(angle), 250 + 150 * Math.sin(angle));
    }
    await new Promise((done) => setTimeout(done, 1000 / 60));
  }
  const after = processTreeCpu(root);
  const used = cpuSince(before, after);
  // The tab's own process is the renderer that worked the most meanwhile
  // (the browser keeps a spare one started, so the newest is not it).
  let tabPeakKb = null;
  let busiest = -1;
  for (const [pid, peak] of pageRenderers(root)) {
    if (!after.has(pid)) continue;
    const spent = after.get(pid).seconds - (before.has(pid) ? before.get(pid).seconds : 0);
    if (spent > busiest) {
      busiest = spent;
      tabPeakKb = peak;
    }
  }
  await page.close();
  const elapsed = (Date.now() - start) / 1000;
  return { pages: used.pages / elapsed, controls: used.controls / elapsed, tabPeakKb };
}

// Milliseconds from navigation to the page's first picture, the middle of
// five fresh loads.
async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    await page.goto(url);
    await page.waitForFunction(() => window.kirra && window.kirra.firstFrameMs !== null, { timeout: settleTimeoutMs });
    times.push(await page.evaluate(() => window.kirra.firstFrameMs));
    if (i === 0) console.log(`  start: ${JSON.stringify(await page.evaluate(() => window.kirra.timings))}`);
    if (i === 0) console.log(`  ${JSON.stringify(await page.evaluate(() => { const n = performance.getEntriesByType('navigation')[0]; const r = performance.getEntriesByType('resource').map((e) => [e.name.split('/').pop(), Math.round(e.startTime), Math.round(e.responseEnd)]); return { fetchStart: n.fetchStart, responseEnd: n.responseEnd, domInteractive: n.domInteractive, r }; }))}`);
    await page.close();
  }
  return times.sort((a, b) => a - b)[2];
}

// What a user's browser downloads for the demo, compressed as a server
// would send it; its first frame; and the browser's CPU with the demo's
// page idle, the example's with its clock ticking, and the demo's with the
// pointer orbiting the canvas, beside the same with an empty page, over
// --seconds (5 by default); with each, the maximum resident size of the
// tab's own renderer process.
async function measure(options) {
  if (!options.web) throw new Error('--web is needed');
  let total = 0;
  for (const file of ['kirra-demo.wasm', 'kirra-demo.js']) {
    const bytes = readFileSync(join(options.web, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`${file}: ${bytes.length} bytes, ${packed} gzip'd`);
  }
  console.log(`together gzip'd: ${total} bytes (${(total / 1024).toFixed(1)} KB)`);
  const server = await serve({ '/': options.web });
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = mkdtempSync(join(tmpdir(), 'kirra-web-'));
  const browser = await launchBrowser(findBrowser(options.browser), profile);
  const seconds = Number(options.seconds || 5);
  const empty = `${base}/empty.html`;
  const line = (what, share) => console.log(`CPU of the browser, ${what}: ${(100 * share.pages).toFixed(1)} % of a core` +
                                            ` (its own controls meanwhile: ${(100 * share.controls).toFixed(1)} %, not counted)` +
                                            (share.tabPeakKb === null ? '' : `; the tab's process at most ${(share.tabPeakKb / 1024).toFixed(1)} MB resident`));
  try {
    console.log(`first frame: ${(await firstFrame(browser, `${base}/kirra-demo.html`)).toFixed(0)} ms after navigation`);
    line('an empty page, idle', await browserCpu(browser, empty, seconds, false));
    line("the demo's page, idle", await browserCpu(browser, `${base}/kirra-demo.html`, seconds, false));
    line("the example's page, its clock ticking every second",
         await browserCpu(browser, `${base}/kirra-example.html`, seconds, false));
    line('an empty page, pointer orbiting', await browserCpu(browser, empty, seconds, true));
    line("the demo's page, pointer orbiting the canvas", await browserCpu(browser, `${base}/kirra-demo.html`, seconds, true));
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return 0;
}

// The README's picture of the demo's page on a phone (Pixel 5, held
// sideways), after a finger has moved the dialog by its title bar.
async function picture(options) {
  if (!options.web || !options.out) throw new Error('--web and --out are needed');
  const server = await serve({ '/': options.web });
  const base = `http://127.0.0.1:${server.address().port}`;
  const profile = mkdtempSync(join(tmpdir(), 'kirra-web-'));
  const browser = await launchBrowser(findBrowser(options.browser), profile);
  try {
    const page = await openPage(browser, `${base}/kirra-demo.html`, [], null, options.device || 'Pixel 5');
    await touchDrag(page, 100, 115, 330, 160, 8);
    await settle(page);
    await page.screenshot({ path: options.out, fullPage: true });
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
  return 0;
}

const options = parseArguments(process.argv.slice(2));
const commands = { test, measure, picture };
if (!commands[options.command]) {
  console.error('usage: node web_e2e.mjs test|measure|picture --web DIR [--demo PROGRAM --scripts DIR --work DIR] ' +
                '[--out FILE] [--browser PATH]');
  process.exit(2);
}
commands[options.command](options).then((code) => process.exit(code), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
