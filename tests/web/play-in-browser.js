// The game's page played in the system's headless Chromium, as a player would: the page loads
// and reaches the main menu; a name is typed and coins are earned from a rewarded video; a real
// touch on the start button starts a match and taps land during it, with the sound playing and
// each swing vibrating the phone; hiding the page mid-match shows the pause popup on return;
// turning the phone sideways and back keeps the game drawn at the screen's new size; a reload
// keeps the coins and the name; remote settings served to the page reach the game (a one-second
// match). Pictures of the menu, the match, the pause popup and the game sideways are kept beside
// the page (menu.png, match.png, pause.png, sideways.png).
//
//   node play-in-browser.js [PAGE_DIR]      (default build/web; CRASHYARD_CHROMIUM names the
//                                            browser, else chromium on PATH)
//
// With --budget it instead times the page against the empty WebGL2 page beside it
// (bench-empty.html): navigation to the first frame and to the interactive menu, and the frame
// times of a match.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {startServer} = require('./static-server');
const {launchChromium} = require('./chromium');
const {decodePng} = require('./png');

const pageDir = path.resolve(process.argv.slice(2).find((a) => !a.startsWith('--')) ||
                             path.join(__dirname, '..', '..', 'build', 'web'));
const timeBudget = process.argv.includes('--budget');
// A phone's screen: 270×480 CSS pixels at a device pixel ratio of 2, so the canvas has
// 540×960 pixels and every touch is scaled from CSS pixels to the canvas's.
const Viewport = {width: 270, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const Slow = 90000;  // software WebGL on a busy machine draws a few frames a second

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Where things are on the 540×960 canvas, from the game's layout.
const Places = {
  startButton: [270, 550], nameField: [270, 255], freeCoinsButton: [95, 815],
  watchButton: [270, 560], backButton: [270, 645], away: [20, 400], swingArea: [270, 650],
};
async function touch(page, [x, y]) {
  await page.touchscreen.tap(x / Viewport.deviceScaleFactor, y / Viewport.deviceScaleFactor);
}

function near([r, g, b], [R, G, B], tolerance = 40) {
  return Math.abs(r - R) <= tolerance && Math.abs(g - G) <= tolerance && Math.abs(b - B) <= tolerance;
}
// What each screen shows where nothing else does.
const Screens = {
  menu: (p) => near(p.at(90, 520), [240, 140, 40], 45) && near(p.at(450, 520), [240, 140, 40], 45),
  match: (p) => near(p.at(270, 20), [69, 98, 132], 30) && near(p.at(45, 150), [51, 72, 101], 30),
  pause: (p) => near(p.at(130, 560), [245, 140, 35], 45) && near(p.at(130, 655), [55, 115, 220], 50),
};
// A verdict of a swing over the building: EARLY (dark blue), LATE (red) or PERFECT (green).
function showsVerdict(p) {
  let count = 0;
  for (let y = 200; y < 280; y += 2) {
    for (let x = 20; x < 520; x += 2) {
      const c = p.at(x, y);
      if (near(c, [13, 31, 128], 25) || near(c, [217, 38, 20], 30) || near(c, [0, 255, 41], 40)) ++count;
    }
  }
  return count > 40;
}
function distinctColours(p) {
  const seen = new Set();
  for (let y = 0; y < p.height; y += 4) {
    for (let x = 0; x < p.width; x += 4) seen.add(p.at(x, y).map((c) => c >> 4).join());
  }
  return seen.size;
}

async function picture(page, file) {
  const png = await page.screenshot(file ? {path: file} : {});
  return decodePng(Buffer.from(png));
}
async function waitForScreen(page, name, timeout = Slow) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (Screens[name](await picture(page))) return;
    await sleep(100);
  }
  await picture(page, path.join(pageDir, `failed-${name}.png`));
  throw new Error(`the ${name} did not show within ${timeout / 1000} s (failed-${name}.png)`);
}
async function keep(page, name, screen) {
  const file = path.join(pageDir, `${name}.png`);
  const shown = await picture(page, file);
  const colours = distinctColours(shown);
  if (colours < 64) throw new Error(`${file} is all but blank: ${colours} colours`);
  if (!Screens[screen](shown)) throw new Error(`${file} does not show the ${screen}`);
  console.log(`browser: ${path.relative(process.cwd(), file)} shows the ${screen} (${colours} colours)`);
}
async function firstFrame(page) {
  await page.waitForFunction('window.crashyard && window.crashyard.firstFrameAt !== null',
                             {timeout: Slow, polling: 50});
  return page.evaluate('window.crashyard.firstFrameAt');
}
// The player's record as the browser keeps it, once every save the page started has landed.
async function savedRecord(page) {
  return page.evaluate(async () => {
    await window.crashyard.saves();
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open('crashyard', 1);
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const directories = await new Promise((resolve) => {
      const all = db.transaction('directories').objectStore('directories').getAll();
      all.onsuccess = () => resolve(all.result);
    });
    const file = directories.map((files) => files['playerdata.json']).find((f) => f);
    return file ? JSON.parse(new TextDecoder().decode(file)) : null;
  });
}
async function setHidden(page, hidden) {
  const session = await page.target().createCDPSession();
  const {windowId} = await session.send('Browser.getWindowForTarget');
  await session.send('Browser.setWindowBounds',
                     {windowId, bounds: {windowState: hidden ? 'minimized' : 'normal'}});
  await page.waitForFunction(`document.visibilityState === '${hidden ? 'hidden' : 'visible'}'`);
}

// The canvas's size in pixels, as the game last set it from the page's size.
async function canvasSize(page) {
  return page.evaluate(() => [document.getElementById('canvas').width,
                              document.getElementById('canvas').height]);
}
async function waitForCanvasSize(page, [width, height]) {
  await page.waitForFunction(
      (w, h) => document.getElementById('canvas').width === w &&
                document.getElementById('canvas').height === h,
      {timeout: Slow, polling: 50}, width, height);
}

// Sideways the page shows a portrait column of the screen's height in the middle (index.html), at
// the device's pixel ratio; back upright, the whole screen again, with the same popup.
async function turnSidewaysAndBack(page) {
  const sideways = {...Viewport, width: Viewport.height, height: Viewport.width, isLandscape: true};
  await page.setViewport(sideways);
  const columnWidth = Math.floor(sideways.height * 9 / 16) * Viewport.deviceScaleFactor;
  const columnHeight = sideways.height * Viewport.deviceScaleFactor;
  try {
    await page.waitForFunction(
        (h) => document.getElementById('canvas').height === h, {timeout: Slow, polling: 50},
        columnHeight);
  } catch (error) {
    throw new Error(`sideways the canvas stayed ${await canvasSize(page)}`);
  }
  const [width] = await canvasSize(page);
  if (Math.abs(width - columnWidth) > Viewport.deviceScaleFactor) {
    throw new Error(`sideways the canvas is ${width} pixels wide, not ${columnWidth}`);
  }
  await sleep(500);
  const file = path.join(pageDir, 'sideways.png');
  const colours = distinctColours(await picture(page, file));
  if (colours < 32) throw new Error(`${file} is all but blank: ${colours} colours`);
  console.log(`browser: sideways the game is drawn on a ${width}×${columnHeight} canvas`);
  await page.setViewport(Viewport);
  await waitForCanvasSize(page, [Viewport.width * Viewport.deviceScaleFactor, Viewport.height * Viewport.deviceScaleFactor]);
  await waitForScreen(page, 'pause', 20000);
  console.log('browser: upright again, the pause popup fills the screen as before');
}

// The menu takes taps once the loading screen's fades are over; until then a touch is lost.
async function startMatchFromMenu(page) {
  for (let attempt = 0; attempt < 5; ++attempt) {
    await touch(page, Places.startButton);
    for (const until = Date.now() + 5000; Date.now() < until; await sleep(100)) {
      if (Screens.match(await picture(page))) return;
    }
  }
  throw new Error('five touches on the start button did not start a match');
}

const games = (record) => record.TotalWins + record.TotalDraws + record.TotalLosses;

// A page whose remote settings make a match last one second: a match started from the menu ends
// long before the 30 seconds a match lasts without them. The page fetches the settings from the
// address in its query; the test answers that address itself.
async function playWithRemoteSettings(page, base) {
  const settingsAddress = `${base}/remote-settings.json`;
  let served = false;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url() !== settingsAddress) {
      request.continue();
      return;
    }
    served = true;
    request.respond({status: 200, contentType: 'application/json',
                     body: JSON.stringify({normal_game_time: 1})});
  });
  const warnings = [];
  page.on('console', (line) => {
    if (/Remote settings/.test(line.text())) warnings.push(line.text());
  });
  await page.goto(`${base}/index.html?seed=7&remote-config=${encodeURIComponent(settingsAddress)}`);
  await firstFrame(page);
  await waitForScreen(page, 'menu');
  if (!served) throw new Error('the page did not ask for its remote settings');
  // The settings count from the moment their fetch ends, a second or so into the game; a match
  // started before then is a match of the built-in length, as on a phone. Five seconds' frames
  // are five seconds of the game at least, however slowly the page draws.
  await page.waitForFunction('window.crashyard.frameTimes.length >= 300', {timeout: Slow, polling: 100});
  const before = games(await savedRecord(page));
  await startMatchFromMenu(page);
  const started = Date.now();
  const fullMatch = 30000;
  let record = await savedRecord(page);
  while (games(record) === before && Date.now() - started < fullMatch) {
    await sleep(250);
    record = await savedRecord(page);
  }
  if (games(record) === before) {
    await picture(page, path.join(pageDir, 'failed-remote-settings.png'));
    throw new Error('a match with one second to play had not ended after 30 s' +
                    (warnings.length > 0 ? ': ' + warnings.join('; ') : ''));
  }
  if (warnings.length > 0) throw new Error('remote settings: ' + warnings.join('; '));
  console.log(`browser: the served remote settings made a match of ${(Date.now() - started) / 1000} s`);
}

// What the page asks of the phone's speaker and vibration motor, recorded from before its own
// scripts run: every audio context it makes, and every vibration pattern.
function listenToSoundAndVibration(page) {
  return page.evaluateOnNewDocument(() => {
    const heard = window.crashyardTest = {audioContexts: [], vibrations: 0};
    const Original = window.AudioContext || window.webkitAudioContext;
    if (Original) {
      window.AudioContext = window.webkitAudioContext = class extends Original {
        constructor(...options) {
          super(...options);
          heard.audioContexts.push(this);
        }
      };
    }
    navigator.vibrate = () => {
      ++heard.vibrations;
      return true;
    };
  });
}
async function soundAndVibration(page) {
  return page.evaluate(() => ({
    playing: window.crashyardTest.audioContexts.some((context) => context.state === 'running'),
    vibrations: window.crashyardTest.vibrations,
  }));
}

async function playAsAPlayer(page, url) {
  await listenToSoundAndVibration(page);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (line) => {
    if (/\[error\]/.test(line.text())) errors.push(line.text());
  });
  await page.goto(url);
  await firstFrame(page);
  await waitForScreen(page, 'menu');
  await keep(page, 'menu', 'menu');

  // Every keystroke reaches the name field through the page's hidden text input.
  await touch(page, Places.nameField);
  await sleep(500);
  for (let i = 0; i < 'Player'.length; ++i) await page.keyboard.press('Backspace');
  await page.keyboard.type('Zoë 7');
  await page.keyboard.press('Enter');
  await touch(page, Places.away);

  await touch(page, Places.freeCoinsButton);
  await sleep(1500);
  await touch(page, Places.watchButton);
  const end = Date.now() + Slow;
  let record = await savedRecord(page);
  while (record.CurrentCoin !== 50 && Date.now() < end) {
    await sleep(500);
    record = await savedRecord(page);
  }
  if (record.Name !== 'Zoë 7' || record.CurrentCoin !== 50) {
    throw new Error(`after typing and a video the record holds ${JSON.stringify(record)}`);
  }
  await touch(page, Places.backButton);
  await waitForScreen(page, 'menu');

  await touch(page, Places.startButton);
  await waitForScreen(page, 'match');
  await keep(page, 'match', 'match');
  let verdict = false;
  for (const until = Date.now() + Slow; !verdict && Date.now() < until;) {
    await touch(page, Places.swingArea);
    verdict = showsVerdict(await picture(page));
  }
  if (!verdict) throw new Error('no tap during the match was judged');
  console.log('browser: a tap during the match was judged');
  const heard = await soundAndVibration(page);
  if (!heard.playing) throw new Error('after the first touches the sound is still not playing');
  if (heard.vibrations === 0) throw new Error('no swing made the phone vibrate');
  console.log(`browser: the sound plays and swings vibrated the phone ${heard.vibrations} times`);

  await setHidden(page, true);
  await sleep(500);
  await setHidden(page, false);
  await waitForScreen(page, 'pause', 20000);
  await keep(page, 'pause', 'pause');
  await turnSidewaysAndBack(page);

  await page.reload();
  await firstFrame(page);
  await waitForScreen(page, 'menu');
  const reloaded = await savedRecord(page);
  if (reloaded.Name !== 'Zoë 7' || reloaded.CurrentCoin !== 50) {
    throw new Error(`after a reload the record holds ${JSON.stringify(reloaded)}`);
  }
  console.log('browser: the name and the coins are there after a reload');
  if (errors.length > 0) throw new Error('the page reported errors:\n  ' + errors.join('\n  '));
}

// Navigation to the first frame and to the menu one can press, against the empty WebGL2 page,
// and the frame times of a match against the window's (crashyard_bench's MatchFrame).
async function timeAgainstTheEmptyPage(browser, base) {
  const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
  const runs = 3;
  const empty = [], game = [], menu = [];
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.setViewport(Viewport);
    await page.goto(`${base}/bench-empty.html`);
    empty.push(await firstFrame(page));
    await page.close();
    const gamePage = await browser.newPage();
    await gamePage.setViewport(Viewport);
    await gamePage.goto(`${base}/index.html?seed=1`);
    game.push(await firstFrame(gamePage));
    await waitForScreen(gamePage, 'menu');
    menu.push(await gamePage.evaluate('performance.now()'));
    await gamePage.close();
  }
  const page = await browser.newPage();
  await page.setViewport(Viewport);
  await page.goto(`${base}/index.html?seed=1&scene=match`);
  await firstFrame(page);
  await sleep(8000);
  const frames = await page.evaluate(() => {
    const t = window.crashyard.frameTimes.slice(-120), w = window.crashyard.workTimes.slice(-120);
    return {between: t.slice(1).map((v, i) => v - t[i]), work: w};
  });
  const report = {
    emptyFirstFrameMs: median(empty), gameFirstFrameMs: median(game), gameMenuMs: median(menu),
    firstFrameRatio: median(game) / median(empty), menuRatio: median(menu) / median(empty),
    matchFrameMedianMs: median(frames.between), matchWorkMedianMs: median(frames.work),
  };
  console.log(JSON.stringify(report, null, 2));
}

async function main() {
  const server = await startServer(pageDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'crashyard-chromium-'));
  const browser = await launchChromium(profile);
  try {
    const base = `http://127.0.0.1:${server.address().port}`;
    if (timeBudget) {
      await timeAgainstTheEmptyPage(browser, base);
    } else {
      const page = await browser.newPage();
      await page.setViewport(Viewport);
      await playAsAPlayer(page, `${base}/index.html?ads-close-after=1&seed=7`);
      await page.close();
      const served = await browser.newPage();
      await served.setViewport(Viewport);
      await playWithRemoteSettings(served, base);
      console.log('browser: the page played as a player would');
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((error) => {
  console.error(`browser: ${error.message}`);
  process.exit(1);
});
