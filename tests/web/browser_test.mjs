// Plays the browser build in headless Chromium on a phone-sized touch screen
// and checks what a player meets: the menu drawn, the first bomb defused by
// touches, vibrations, a hidden tab pausing the clock, the back gesture as
// the game's back key, progress, the settings screen and the chosen language
// kept across a reload, the browser's language at the first start, a phone held sideways,
// damaged stored settings, installing and playing offline, the daily bomb's
// one try, a saved run that replays to its end, and the first frame's time
// with the CPU slowed 4x beside a bare WebGL2 page's.
//
//     node tests/web/browser_test.mjs [BUILD_DIR]      (default: build-web/)
//
// CHROMIUM names the browser (default: chromium on PATH). One line per case,
// "ok" or "FAIL: why"; the exit status is 1 when any case failed. The page is
// driven through the game's probe, `Module.ccall('fusebox_probe', ...)`,
// which answers the scripted runs' print lines and where an object is drawn.
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';
import {decodePng, measure} from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const root = path.resolve(process.argv[2] || process.env.FUSEBOX_WEB_DIR || path.join(repo, 'build-web'));

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
const CHROMIUM_ARGS = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader',  // WebGL2 without a GPU
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic',
];
const START_TIMEOUT_MS = 90000;   // wasm compile and first frame on a software GPU
const WHOLE_RUN_TIMEOUT_MS = 600000;
const TAP_HOLD_MS = 60;           // well inside the game's 0.2 s tap
const BETWEEN_TAPS_MS = 400;
const FIRST_FRAME_THROTTLE = 4;   // CPU slowed as on a mid-range phone
const FIRST_FRAME_RUNS = 3;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---- Server and browser -----------------------------------------------------

let server = null;
let context = null;
let userDataDir = null;
let served = null;  // a copy of the build: one case changes a file in it
const serverLog = [];  // the server's request lines ("GET /x HTTP/1.1" 200 -)

function startServer() {
    return new Promise((resolve, reject) => {
        server = spawn('python3', [path.join(repo, 'scripts', 'serve_web.py'), served, '0'], {
            stdio: ['ignore', 'pipe', 'pipe'],
        });
        let out = '';
        let err = '';
        const timer = setTimeout(() => reject(new Error(`the server did not start in 10 s: ${err}`)), 10000);
        server.stdout.on('data', (chunk) => {
            out += chunk;
            const found = /at (http:\/\/\S+)/.exec(out);
            if (found) {
                clearTimeout(timer);
                resolve(found[1]);
            }
        });
        server.stderr.on('data', (chunk) => {
            err += chunk;
            serverLog.push(...String(chunk).split('\n').filter((line) => line));
        });
        server.on('exit', (code) => {
            clearTimeout(timer);
            reject(new Error(`the server stopped (status ${code}): ${err.trim()}`));
        });
    });
}

function findChromium() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const dir of (process.env.PATH || '').split(path.delimiter)) {
        for (const name of ['chromium', 'chromium-browser']) {
            const candidate = path.join(dir, name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {}
        }
    }
    throw new Error('no chromium on PATH; install Debian\'s chromium or set CHROMIUM');
}

async function cleanUp() {
    if (context) await context.close().catch(() => {});
    context = null;
    if (server && server.exitCode === null) server.kill();
    for (const dir of [userDataDir, served]) {
        if (dir) fs.rmSync(dir, {recursive: true, force: true});
    }
    userDataDir = served = null;
}

process.on('exit', () => { if (server && server.exitCode === null) server.kill(); });
for (const signal of ['SIGINT', 'SIGTERM']) {
    process.on(signal, () => cleanUp().finally(() => process.exit(1)));
}

// Records navigator.vibrate calls in every page, before the game loads.
function recordVibrations() {
    window.__vibrations = [];
    const original = navigator.vibrate ? navigator.vibrate.bind(navigator) : null;
    navigator.vibrate = (pattern) => {
        window.__vibrations.push(pattern);
        return original ? original(pattern) : true;
    };
}

// Keeps every audio context the page makes, so a case can see whether sound
// was let start (browsers hold a context suspended until the first touch).
function recordAudioContexts() {
    window.__audioContexts = [];
    for (const name of ['AudioContext', 'webkitAudioContext']) {
        const Original = window[name];
        if (!Original) continue;
        window[name] = class extends Original {
            constructor(...args) {
                super(...args);
                window.__audioContexts.push(this);
            }
        };
    }
}

// ---- The page and the game ----------------------------------------------------

// The probe's answer to one line, or "error: ..." before the game runs.
function probe(page, line) {
    return page.evaluate((text) => {
        try {
            if (typeof Module === 'undefined' || !Module.calledRun) return 'error: the game is not running yet';
            return Module.ccall('fusebox_probe', 'string', ['string'], [text]);
        } catch (e) {
            return 'error: ' + e;
        }
    }, line);
}

// The JSON value a print line answers ("PATH FIELD = VALUE").
async function read(page, line) {
    const answer = await probe(page, 'print ' + line);
    const at = answer.indexOf(' = ');
    if (answer.startsWith('error') || at < 0) throw new Error(`probe "print ${line}" answered: ${answer}`);
    return JSON.parse(answer.slice(at + 3));
}

const state = (page) => read(page, 'GameManager BombGameManager.currentGameState');

// Polls `fn` until it gives a truthy value; its last answer goes in the error.
async function waitFor(what, fn, timeoutMs = 10000) {
    const end = Date.now() + timeoutMs;
    let last;
    for (;;) {
        try {
            last = await fn();
            if (last) return last;
        } catch (e) {
            last = e.message;
        }
        if (Date.now() > end) {
            throw new Error(`waited ${(timeoutMs / 1000).toFixed(1)} s for ${what}; last: ${JSON.stringify(last)}`);
        }
        await sleep(100);
    }
}

const waitForState = (page, wanted, timeoutMs) =>
    waitFor(`the game state "${wanted}"`, async () => (await state(page)) === wanted, timeoutMs);

// Where a tap on an object lands, in CSS pixels of the viewport. The probe
// answers in drawing-buffer pixels (bottom-left origin), and the game may
// change the buffer's size between frames (its drawing ratio follows the
// frame times): the answer and the buffer's size are read in one script
// task, between the same two frames.
async function pointOf(page, objectPath) {
    const found = await page.evaluate((line) => {
        if (typeof Module === 'undefined' || !Module.calledRun) return {answer: 'error: the game is not running yet'};
        let answer;
        try {
            answer = Module.ccall('fusebox_probe', 'string', ['string'], [line]);
        } catch (e) {
            return {answer: 'error: ' + e};
        }
        const canvas = document.getElementById('canvas');
        const r = canvas.getBoundingClientRect();
        return {answer, left: r.left, top: r.top, w: r.width, h: r.height, bw: canvas.width, bh: canvas.height};
    }, 'point ' + objectPath);
    if (!found.answer.startsWith('[')) throw new Error(`probe "point ${objectPath}" answered: ${found.answer}`);
    const [x, y] = JSON.parse(found.answer);
    return [found.left + x * found.w / found.bw, found.top + (found.bh - y) * found.h / found.bh];
}

async function touch(cdp, [x, y]) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x, y, id: 0}]});
    await sleep(TAP_HOLD_MS);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// A finger slides from one CSS point to another in a few moves.
async function slide(cdp, [x0, y0], [x1, y1], steps = 6) {
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: x0, y: y0, id: 0}]});
    for (let i = 1; i <= steps; ++i) {
        await sleep(16);
        const [x, y] = [x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps];
        await cdp.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [{x, y, id: 0}]});
    }
    await sleep(16);
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

async function tap(page, cdp, objectPath) {
    await touch(cdp, await pointOf(page, objectPath));
    await sleep(BETWEEN_TAPS_MS);
}

// FUSEBOX_WEB_SHOTS=DIR keeps every screenshot the checks measure.
const shotDir = process.env.FUSEBOX_WEB_SHOTS;
let shotCount = 0;

async function screenshot(page, name) {
    const bytes = await page.screenshot({type: 'png'});
    if (shotDir) {
        fs.mkdirSync(shotDir, {recursive: true});
        fs.writeFileSync(path.join(shotDir, `${String(++shotCount).padStart(2, '0')}-${name}.png`), bytes);
    }
    return decodePng(bytes);
}

// Loads (or reloads) the page and waits for the game's menu.
async function openGame(page, how) {
    if (how === 'reload') await page.reload({waitUntil: 'load'});
    else await page.goto(how, {waitUntil: 'load'});
    await waitFor('the game to start (the loading line hidden, the probe answering "Menu")', async () => {
        const status = await page.evaluate(() => {
            const line = document.getElementById('status');
            return line.classList.contains('error') ? 'error: ' + line.textContent : line.hidden ? 'hidden' : 'shown';
        });
        if (status.startsWith('error')) throw new Error(`the page shows ${status}`);
        return status === 'hidden' && (await state(page)) === 'Menu';
    }, START_TIMEOUT_MS);
}

// Pretends the tab went to the background and back. Headless Chromium keeps
// every tab visible (a second tab in front, a minimised window or a frozen
// lifecycle state leave document.visibilityState at "visible"), so the page
// is told through the same event and properties a real switch changes.
function setHidden(page, hidden) {
    return page.evaluate((h) => {
        if (h) {
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
            Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
        } else {
            delete document.hidden;
            delete document.visibilityState;
        }
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}

const settingsNow = (page) => read(page, 'settings');

// The browser's back button (a phone's back gesture): one entry back in the
// tab's history, as the browser's own navigation does it.
async function historyBack(cdp) {
    const {currentIndex, entries} = await cdp.send('Page.getNavigationHistory');
    if (currentIndex < 1) throw new Error('no history entry to go back to');
    await cdp.send('Page.navigateToHistoryEntry', {entryId: entries[currentIndex - 1].id});
}

// True while the page holds its own history entry on top of the tab's history.
const holdsEntry = (page) => page.evaluate(() => !!(history.state && history.state.fusebox === 'game'));

const menuLabel = (page) => read(page, 'MenuCamera/Canvas/Menu/Play/Label UIText.text');

// Where the "turn your phone" screen stands: shown, and its text.
const turnScreen = (page) => page.evaluate(() => {
    const turn = document.getElementById('turn');
    return {shown: getComputedStyle(turn).display !== 'none', text: turn.textContent.trim(), lang: turn.lang};
});

function changedKeys(before, after) {
    return [...new Set([...Object.keys(before), ...Object.keys(after)])].filter((k) => before[k] !== after[k]);
}

// ---- The cases --------------------------------------------------------------

const failed = [];
const passed = new Set();
const notes = {};

async function runCase(id, name, body, needs = []) {
    const started = Date.now();
    const missing = needs.filter((n) => !passed.has(n));
    let line;
    if (missing.length) {
        line = `FAIL ${id}) ${name}: not run, needs case ${missing.join(', ')}`;
        failed.push(id);
    } else {
        try {
            const note = await body();
            passed.add(id);
            line = `ok   ${id}) ${name}${note ? ' (' + note + ')' : ''}`;
        } catch (e) {
            failed.push(id);
            line = `FAIL ${id}) ${name}: ${e.message}`;
        }
    }
    console.log(`${line} [${((Date.now() - started) / 1000).toFixed(1)} s]`);
}

function check(condition, message) {
    if (!condition) throw new Error(message);
}

async function main() {
    const watchdog = setTimeout(() => {
        console.log(`FAIL: the whole run took longer than ${WHOLE_RUN_TIMEOUT_MS / 1000} s`);
        cleanUp().finally(() => process.exit(1));
    }, WHOLE_RUN_TIMEOUT_MS);
    const runStarted = Date.now();
    check(fs.existsSync(path.join(root, 'fusebox.js')), `${root} holds no fusebox.js: build it with bash scripts/web.sh`);

    served = fs.mkdtempSync(path.join(os.tmpdir(), 'fusebox-served-'));
    fs.cpSync(root, served, {recursive: true, filter: (source) => !path.basename(source).startsWith('.')});
    const url = await startServer();
    userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'fusebox-browser-'));
    // A persistent context: installability and the service worker need one.
    context = await chromium.launchPersistentContext(userDataDir, {
        executablePath: findChromium(),
        headless: true,
        args: CHROMIUM_ARGS,
        ...PHONE,
    });
    await context.addInitScript(recordVibrations);
    await context.addInitScript(recordAudioContexts);
    const page = context.pages()[0] || (await context.newPage());
    const pageErrors = [];
    const consoleLines = [];
    page.on('pageerror', (e) => pageErrors.push(String(e)));
    page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
    const cdp = await context.newCDPSession(page);
    console.log(`browser test of ${root} at ${url}`);

    let settingsAtStart = {};
    await runCase('a', 'the menu draws', async () => {
        const loadStarted = Date.now();
        await openGame(page, url);
        notes.startSeconds = (Date.now() - loadStarted) / 1000;
        settingsAtStart = await settingsNow(page);
        const box = await page.evaluate(() => {
            const canvas = document.getElementById('canvas');
            const r = canvas.getBoundingClientRect();
            return {x: r.left, y: r.top, w: r.width, h: r.height, bw: canvas.width, bh: canvas.height,
                    dpr: devicePixelRatio, vw: innerWidth, vh: innerHeight,
                    scrollable: document.scrollingElement.scrollHeight > innerHeight};
        });
        check(box.x === 0 && box.y === 0 && box.w === box.vw && box.h === box.vh,
              `the canvas covers ${box.w}x${box.h} at ${box.x},${box.y}, not the ${box.vw}x${box.vh} viewport`);
        check(box.vw === PHONE.viewport.width && box.vh === PHONE.viewport.height,
              `the viewport is ${box.vw}x${box.vh} CSS px, not the phone's ${PHONE.viewport.width}x${PHONE.viewport.height} (viewport meta?)`);
        check(!box.scrollable, 'the page scrolls');
        // At most two pixels per CSS pixel, fewer while frames run long
        // (this machine's software GPU may make them), never below one;
        // the same ratio across and down.
        const ratio = box.bw / box.w;
        check(ratio >= 1 - 1e-3 && ratio <= Math.min(box.dpr, 2) + 1e-3 &&
              Math.abs(box.bh - Math.round(box.h * ratio)) <= 1,
              `the drawing buffer is ${box.bw}x${box.bh} for a ${box.w}x${box.h} CSS box ` +
              `(devicePixelRatio ${box.dpr}: from 1 to at most 2 pixels per CSS pixel, alike both ways)`);
        const image = await screenshot(page, 'menu');
        const whole = measure(image);
        const lower = measure(image, {y0: image.height / 2});
        check(whole.topShare < 0.9, `one colour covers ${(whole.topShare * 100).toFixed(0)} % of the menu`);
        check(whole.colours > 50, `the menu shows only ${whole.colours} colours`);
        check(whole.topLuma < 80, `the menu's main colour is not dark (luma ${whole.topLuma.toFixed(0)})`);
        check(lower.brightShare > 0.03,
              `only ${(lower.brightShare * 100).toFixed(1)} % of the lower half is bright: no buttons drawn there`);
        return `started in ${notes.startSeconds.toFixed(1)} s, buffer ${box.bw}x${box.bh}, ` +
               `${whole.colours} colours, lower half ${(lower.brightShare * 100).toFixed(0)} % bright`;
    });

    if (passed.has('a')) {
        const rate = await page.evaluate(() => new Promise((resolve) => {
            let frames = 0;
            const start = performance.now();
            const step = (now) => {
                frames++;
                if (now - start < 3000) requestAnimationFrame(step);
                else resolve(frames * 1000 / (now - start));
            };
            requestAnimationFrame(step);
        }));
        const t0 = await read(page, 'time');
        await sleep(3000);
        const t1 = await read(page, 'time');
        notes.fps = rate;
        notes.gameFps = (t1.frame - t0.frame) / 3;
        console.log(`frame rate: ${rate.toFixed(1)} fps (requestAnimationFrame over 3 s of menu), ` +
                    `${notes.gameFps.toFixed(1)} game frames a second`);
    }

    let settingsAfterDefuse = {};
    await runCase('b', 'touches turn and play the first bomb to BOMB DEFUSED', async () => {
        await tap(page, cdp, 'MenuCamera/Canvas/Menu/Play');
        await waitForState(page, 'LevelSelection', 5000);
        await tap(page, cdp, 'LevelsCamera/Canvas/Levels/Pages/Page0/Level1');
        await waitForState(page, 'Play', 5000);
        check((await read(page, 'GameManager BombGameManager.currentBomb')) === 'Bomb1', 'level 1 did not bring Bomb1');
        // A slide over more than a third of the width turns the bomb a
        // quarter turn; the opposite slide turns it back.
        const {width, height} = PHONE.viewport;
        const rotation = 'GameManager BombGameManager.targetBombRotation';
        // A slide that a stall of this shared machine stretched past the
        // game's swipe time is tried once more, as a player would.
        const slideTo = async (what, from, to, wanted) => {
            const turned = async () => JSON.stringify(await read(page, rotation)) === wanted;
            await slide(cdp, from, to);
            try {
                await waitFor(what, turned, 3000);
            } catch (e) {
                await slide(cdp, from, to);
                await waitFor(`${what} (a second slide)`, turned, 3000);
            }
        };
        const left = [width * 0.22, height / 2], right = [width * 0.78, height / 2];
        await slideTo('a quarter turn after a slide', left, right, '[0,270,0]');
        await sleep(1000);
        await slideTo('the turn back after the opposite slide', right, left, '[0,0,0]');
        // The bomb turns (and first flies in): wait until it stands still.
        let previous = null;
        await waitFor('the bomb to arrive', async () => {
            const now = JSON.stringify(await pointOf(page, 'Bomb1/SwitchA'));
            const still = now === previous;
            previous = now;
            await sleep(200);
            return still;
        });
        // Every module tap vibrates once: a tap the game did not take (a
        // stall of this shared machine can stretch it past the game's 0.2 s)
        // is tried once more, and more than one such retry fails the case.
        let retries = 0;
        const retried = [];
        const tapModule = async (module) => {
            const count = async () => (await page.evaluate(() => window.__vibrations)).length;
            const before = await count();
            await tap(page, cdp, module);
            if ((await count()) > before) return;
            check(++retries <= 1, `taps on the bomb are lost: ${module} did not respond, after a retry on ${retried}`);
            retried.push(module);
            await tap(page, cdp, module);
            check((await count()) > before, `two taps on ${module} did nothing`);
        };
        for (const module of ['Bomb1/SwitchA', 'Bomb1/SwitchB', 'Bomb1/Key']) await tapModule(module);
        const before = await screenshot(page, 'before-last-tap');
        await tapModule('Bomb1/Key');
        for (const module of ['SwitchA', 'SwitchB', 'Key']) {
            check((await read(page, `Bomb1/${module} ModuleClass.completed`)) === true, `Bomb1/${module} is not solved (state ${await state(page)}, key ${await read(page, 'Bomb1/Key KeyButtonScript.currentState')}, rotation ${JSON.stringify(await read(page, 'Bomb1 transform'))})`);
        }
        check((await state(page)) === 'Transition', `the state is ${await state(page)}, not "Transition"`);
        const title = 'MainCamera/Canvas/Game/Defused/Title';
        await waitFor('the BOMB DEFUSED pop-up', () => read(page, `${title} active`), 3000);
        const text = await read(page, `${title} UIText.text`);
        check(text === 'BOMB DEFUSED!', `the pop-up says ${JSON.stringify(text)}`);
        // The white title shows where the probe says it is drawn.
        const [cx, cy] = (await pointOf(page, title)).map((v) => v * PHONE.deviceScaleFactor);
        const region = {x0: cx - 300, x1: cx + 300, y0: cy - 60, y1: cy + 60};
        const after = await screenshot(page, 'defused');
        const whiteBefore = measure(before, region).whiteShare, whiteAfter = measure(after, region).whiteShare;
        check(whiteAfter > whiteBefore + 0.02,
              `no white title drawn at ${Math.round(cx)},${Math.round(cy)}: white ${(whiteBefore * 100).toFixed(1)} % -> ${(whiteAfter * 100).toFixed(1)} %`);
        settingsAfterDefuse = await settingsNow(page);
        return `title region ${(whiteAfter * 100).toFixed(0)} % white, ${retries ? 'a tap retried on ' + retried : 'no tap retried'}`;
    }, ['a']);

    await runCase('d', 'the game\'s vibrations reach navigator.vibrate', async () => {
        const calls = await page.evaluate(() => window.__vibrations);
        const positive = calls.filter((c) => (Array.isArray(c) ? c.some((v) => v > 0) : c > 0));
        check(positive.length > 0, `navigator.vibrate calls: ${JSON.stringify(calls)}; none with a positive duration`);
        return `${calls.length} calls, first ${JSON.stringify(calls[0])}`;
    }, ['b']);

    await runCase('l', 'sound starts once the player has touched the page', async () => {
        const states = await page.evaluate(() => window.__audioContexts.map((c) => c.state));
        check(states.length > 0, 'the game made no audio context');
        check(states.every((s) => s === 'running'), `audio contexts after the touches: ${states.join(', ')}`);
        return states.join(', ');
    }, ['b']);

    await runCase('e', 'a hidden tab freezes the clock until a touch', async () => {
        await waitForState(page, 'Play', 10000);  // the second bomb of the level
        const bomb = await read(page, 'GameManager BombGameManager.currentBomb');
        await sleep(1500);
        const clock = 'GameManager BombGameManager.timeLeft';
        const before = await read(page, clock);
        await setHidden(page, true);
        await sleep(2000);
        await setHidden(page, false);
        await sleep(300);
        const after = await read(page, clock);
        check(before - after < 0.3, `the clock went from ${before} to ${after} while the tab was hidden`);
        const f0 = (await read(page, 'time')).frame;
        await sleep(500);
        const f1 = (await read(page, 'time')).frame;
        check(f1 === f0, `the game ran ${f1 - f0} frames after coming back, before any touch (no pause)`);
        // The resuming touch lands on a module: it must not press it.
        const vibrations = (await page.evaluate(() => window.__vibrations)).length;
        const target = `${bomb}/SwitchA`;
        await touch(cdp, await pointOf(page, target));
        await sleep(1000);
        const f2 = (await read(page, 'time')).frame;
        check(f2 > f1, 'the game did not go on after a touch');
        check((await state(page)) === 'Play', `the resuming touch changed the state to ${await state(page)}`);
        check((await read(page, `${target} ModuleClass.completed`)) === false &&
              (await page.evaluate(() => window.__vibrations)).length === vibrations,
              `the resuming touch reached ${target}`);
        return `clock ${before.toFixed(2)} -> ${after.toFixed(2)} over 2 s hidden`;
    }, ['b']);

    await runCase('m', 'the browser\'s back is the game\'s back key; the menu\'s second back leaves the page', async () => {
        // Case e left a bomb of level 1 in play, and the page has been touched.
        await waitForState(page, 'Play', 10000);
        await page.evaluate(() => { window.__samePage = true; });
        await waitFor('the page\'s history entry', () => holdsEntry(page), 3000);
        const steps = [];
        for (const [from, to] of [['Play', 'LevelSelection'], ['LevelSelection', 'Menu']]) {
            check((await state(page)) === from, `the state is ${await state(page)}, not ${from}`);
            await historyBack(cdp);
            await waitForState(page, to, 5000);
            await waitFor('the page\'s history entry again', () => holdsEntry(page), 3000);
            check(await page.evaluate(() => window.__samePage === true), `the back from ${from} reloaded the page`);
            steps.push(`${from} -> ${to}`);
        }
        // In the menu the first back arms leaving; the next one leaves.
        await historyBack(cdp);
        await waitFor('the page\'s history entry after the first back in the menu', () => holdsEntry(page), 3000);
        check((await state(page)) === 'Menu', `the first back in the menu went to ${await state(page)}`);
        check(await page.evaluate(() => window.__samePage === true), 'the first back in the menu left the page');
        await historyBack(cdp);
        await waitFor('the page to be left', () => page.url() !== url, 5000);
        const left = page.url();
        await openGame(page, url);
        steps.push(`Menu -> Menu (armed) -> ${left}`);
        return steps.join(', ');
    }, ['e']);

    await runCase('c', 'stored progress survives a reload', async () => {
        // Levels progress is stored when a level's last bomb is defused; the
        // wire-order game stores its best score at the end of every game.
        await openGame(page, 'reload');
        const before = await settingsNow(page);
        await tap(page, cdp, 'MenuCamera/Canvas/Menu/WireOrder');
        const game = 'WireOrder GameManager';
        await waitFor('the wire-order menu', async () => (await read(page, `${game}.currentCamera`)) === 'Menu');
        await tap(page, cdp, 'MainCamera/Canvas/Menu/Play');
        await tap(page, cdp, 'MainCamera/Canvas/Game/PopUp/Panel/Go');
        const order = await read(page, `${game}.finalOrder`);
        const wires = await read(page, `${game}.wireAmount`);
        for (const slot of order.slice(0, wires)) await tap(page, cdp, `MainCamera/Canvas/Game/Bomb/Body/Slot${slot}/Hit`);
        const score = await waitFor('the first level won', async () => {
            const points = await read(page, `${game}.currentScore`);
            return points > 0 && (await read(page, `${game}.currentLevel`)) === 1 && points;
        }, 5000);
        // The second level, lost on purpose: its second wire cut first.
        await waitFor('the next order', () => read(page, 'MainCamera/Canvas/Game/PopUp/Panel/Go active'), 5000);
        await tap(page, cdp, 'MainCamera/Canvas/Game/PopUp/Panel/Go');
        const next = await read(page, `${game}.finalOrder`);
        await tap(page, cdp, `MainCamera/Canvas/Game/Bomb/Body/Slot${next[1]}/Hit`);
        await waitFor('the score view', () => read(page, 'MainCamera/Canvas/Score active'), 5000);
        const after = await settingsNow(page);
        const changed = changedKeys(before, after);
        check(changed.length > 0, `no stored setting changed: ${JSON.stringify(after)}`);
        const stored = await page.evaluate(() => localStorage.getItem('fusebox.settings'));
        let kept;
        try {
            kept = JSON.parse(stored);
        } catch {
            throw new Error(`localStorage "fusebox.settings" is not JSON: ${stored}`);
        }
        for (const key of changed) {
            check(kept[key] === after[key], `localStorage has ${key} = ${kept[key]}, the game ${after[key]}`);
        }
        await openGame(page, 'reload');
        const reloaded = await settingsNow(page);
        for (const key of changed) {
            check(reloaded[key] === after[key], `after the reload ${key} = ${reloaded[key]}, before it ${after[key]}`);
        }
        const defuseChanged = changedKeys(settingsAtStart, settingsAfterDefuse);
        return `score ${score}; ${changed.map((k) => `${k} = ${after[k]}`).join(', ')} kept; ` +
               `the first defuse changed ${defuseChanged.length ? defuseChanged.join(', ') : 'no setting'}`;
    }, ['a']);

    await runCase('p', 'the settings screen: vibration off reaches no navigator.vibrate; settings survive a reload', async () => {
        await openGame(page, 'reload');
        const card = 'Settings/Panel/Card/';
        await tap(page, cdp, 'MenuCamera/Canvas/Menu/Gear');
        check(await read(page, 'Settings/Panel active'), 'the gear did not open the settings');
        await tap(page, cdp, card + 'VibrationToggle');  // this tap still vibrates
        const calls = await page.evaluate(() => window.__vibrations.length);
        await tap(page, cdp, card + 'MusicToggle');
        await tap(page, cdp, card + 'SlowClockToggle');
        const later = await page.evaluate(() => window.__vibrations.length);
        check(later === calls, `${later - calls} navigator.vibrate calls with vibration off`);
        await openGame(page, 'reload');
        const kept = await settingsNow(page);
        for (const key of ['VibrationOff', 'MusicOff', 'AssistSlowClock']) {
            check(kept[key] === 1, `after the reload ${key} = ${kept[key]}`);
        }
        await tap(page, cdp, 'MenuCamera/Canvas/Menu/Gear');
        const shown = await read(page, card + 'SlowClockToggle/Label UIText.text');
        check(shown === 'ON', `the slower clock's toggle says ${JSON.stringify(shown)} after the reload`);
        for (const toggle of ['VibrationToggle', 'MusicToggle', 'SlowClockToggle']) await tap(page, cdp, card + toggle);
        await tap(page, cdp, card + 'Done');
        check(!(await read(page, 'Settings/Panel active')), 'DONE did not close the settings');
        return `${calls} calls before, none after; ${JSON.stringify(kept)}`;
    }, ['a']);

    await runCase('g', 'damaged stored settings: the game still starts and keeps them', async () => {
        // A NUL inside the text, a lone surrogate and text after a valid object
        // are damage too; the copy set aside is the stored text exactly.
        const texts = ['{"HIGHSCORE": 1x', '{"HIGHSCORE": 7, \u0000"x": 1}', '{"HIGHSCORE": 7, "\ud800": 1}',
                       '{"HIGHSCORE": 7}\u0000{"garbage'];
        const notes = [];
        for (const damaged of texts) {
            await page.evaluate((text) => localStorage.setItem('fusebox.settings', text), damaged);
            await openGame(page, 'reload');
            const settings = await settingsNow(page);
            // Nothing lost: the damaged text is set aside under a key of its own, byte-exact.
            const keptUnder = await page.evaluate((text) => Object.keys(localStorage).filter(
                (key) => key.startsWith('fusebox.settings.damaged') && localStorage.getItem(key) === text), damaged);
            check(keptUnder.length > 0, `the damaged settings text ${JSON.stringify(damaged)} was not set aside as it was`);
            notes.push(`${JSON.stringify(damaged)}: settings ${JSON.stringify(settings)}, kept under ${keptUnder.join(', ')}`);
        }
        return notes.join('; ');
    }, ['a']);

    await runCase('f', 'installable, and reloads offline from its service worker', async () => {
        await waitFor('the service worker to be ready',
                      () => page.evaluate(() => navigator.serviceWorker.ready.then(() => true)), 20000);
        await openGame(page, 'reload');
        check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
              'the service worker does not control the page after a reload');
        // The worker stored what the first visit had fetched (a 304 each)
        // and every later load came from its store: each big file crossed
        // the network whole once.
        for (const file of ['fusebox.wasm', 'fusebox.data', 'fusebox.js']) {
            const whole = serverLog.filter((line) => line.includes(`"GET /${file} `) && / 200 /.test(line)).length;
            check(whole === 1, `${file} was downloaded whole ${whole} times, not once`);
        }
        const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
        check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
        await context.setOffline(true);
        try {
            await openGame(page, 'reload');
        } finally {
            await context.setOffline(false);
        }
        return 'each file downloaded once; started offline';
    }, ['a']);

    await runCase('j', 'a new version of the service worker replaces the old store', async () => {
        const worker = path.join(served, 'service-worker.js');
        const text = fs.readFileSync(worker, 'utf8');
        const line = /const VERSION = "([^"]*)";/.exec(text);
        check(line, 'service-worker.js has no `const VERSION = "...";` line');
        const stores = await page.evaluate(() => caches.keys());
        check(stores.includes(`fusebox-${line[1]}`), `the stores are ${JSON.stringify(stores)}`);
        const next = `fusebox-${line[1]}-next`;
        fs.writeFileSync(worker, text.replace(line[0], `const VERSION = "${line[1]}-next";`));
        await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
        await waitFor(`the store ${next} alone`, async () => {
            const now = await page.evaluate(() => caches.keys());
            return now.length === 1 && now[0] === next;
        }, 20000);
        await openGame(page, 'reload');
        return `${stores.join(', ')} -> ${next}`;
    }, ['f']);

    await runCase('i', 'without WebGL2 the page says why the game cannot start', async () => {
        const plain = await chromium.launch({
            executablePath: findChromium(), headless: true,
            args: ['--disable-webgl', '--disable-3d-apis', ...CHROMIUM_ARGS.slice(2)],
        });
        try {
            const other = await plain.newPage(PHONE);
            await other.goto(url, {waitUntil: 'load'});
            const message = await waitFor('a message in place of the loading line', () => other.evaluate(() => {
                const line = document.getElementById('status');
                return !line.hidden && line.classList.contains('error') && line.textContent;
            }), START_TIMEOUT_MS);
            check(/webgl/i.test(message), `the message does not name WebGL: ${JSON.stringify(message)}`);
            return JSON.stringify(message);
        } finally {
            await plain.close();
        }
    }, ['a']);

    await runCase('k', 'a storage that throws (private browsing) leaves the game playing', async () => {
        const plain = await chromium.launch({executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS});
        try {
            const other = await plain.newPage(PHONE);
            await other.addInitScript(() => {
                const refuse = () => { throw new DOMException('The operation is insecure.', 'SecurityError'); };
                Storage.prototype.getItem = refuse;
                Storage.prototype.setItem = refuse;
            });
            const lines = [];
            const errors = [];
            other.on('console', (m) => lines.push(m.text()));
            other.on('pageerror', (e) => errors.push(e.message));
            await openGame(other, url);
            const otherCdp = await other.context().newCDPSession(other);
            await tap(other, otherCdp, 'MenuCamera/Canvas/Menu/Play');
            await waitFor('the level selection', async () => (await state(other)) === 'LevelSelection');
            const warning = lines.find((l) => l.includes('SETTINGS:'));
            check(warning && warning.includes('SecurityError'), `no warning names the refusal: ${lines.slice(-5).join(' | ')}`);
            check(errors.length === 0, errors.join(' | '));
            return JSON.stringify(warning);
        } finally {
            await plain.close();
        }
    }, ['a']);

    await runCase('n', 'a Portuguese browser starts in Portuguese; the player\'s choice survives a reload', async () => {
        const other = await chromium.launch({executablePath: findChromium(), headless: true,
                                             args: [...CHROMIUM_ARGS, '--lang=pt-BR']});
        try {
            const portuguese = await other.newPage({...PHONE, locale: 'pt-BR'});
            const errors = [];
            portuguese.on('pageerror', (e) => errors.push(e.message));
            await openGame(portuguese, url);
            const languages = await portuguese.evaluate(() => navigator.languages.join(','));
            const first = await menuLabel(portuguese);
            check(first === 'NÍVEIS', `navigator.languages ${languages}: the menu says ${JSON.stringify(first)}`);
            const pageLanguage = () => portuguese.evaluate(() => document.documentElement.lang);
            check((await pageLanguage()) === 'pt', `the page's lang is ${await pageLanguage()}, not the game's pt`);
            // The shown language button offers English: the player takes it.
            const otherCdp = await portuguese.context().newCDPSession(portuguese);
            check(await read(portuguese, 'MenuCamera/Canvas/Menu/Language/English active'),
                  'the language button does not offer English in a Portuguese game');
            await tap(portuguese, otherCdp, 'MenuCamera/Canvas/Menu/Language/English');
            await waitFor('the menu in English', async () => (await menuLabel(portuguese)) === 'LEVELS', 3000);
            // The page's own texts follow the game's language, not the browser's.
            await waitFor('the page in English', async () => (await pageLanguage()) === 'en' &&
                          /Turn your phone/.test((await turnScreen(portuguese)).text), 3000);
            const stored = JSON.parse(await portuguese.evaluate(() => localStorage.getItem('fusebox.settings')));
            check(stored.ChosenLanguage === 1, `local storage holds ${JSON.stringify(stored)}`);
            await openGame(portuguese, 'reload');
            const reloaded = await menuLabel(portuguese);
            check(reloaded === 'LEVELS', `after the reload the menu says ${JSON.stringify(reloaded)}`);
            check(errors.length === 0, errors.join(' | '));
            return `${languages}: ${first}; chosen English kept after a reload, the page's texts with it`;
        } finally {
            await other.close();
        }
    }, ['a']);

    await runCase('o', 'a phone held sideways shows "turn your phone" and pauses the game', async () => {
        const other = await chromium.launch({executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS});
        try {
            const SIDEWAYS = {width: PHONE.viewport.height, height: PHONE.viewport.width};
            // Opened sideways: the game still starts (its loading line goes) behind the turn screen.
            const phone = await other.newPage({...PHONE, viewport: SIDEWAYS, locale: 'es-ES'});
            const phoneCdp = await phone.context().newCDPSession(phone);
            await openGame(phone, url);
            const turned = async (shown) => waitFor(`the turn screen ${shown ? 'shown' : 'gone'}`, async () => {
                const now = await turnScreen(phone);
                return now.shown === shown && now;
            }, 3000);
            const sideways = await turned(true);
            check(sideways.lang === 'es' && /vertical/.test(sideways.text),
                  `the turn screen is not in the browser's Spanish: ${JSON.stringify(sideways)}`);
            const image = await screenshot(phone, 'sideways');
            check(measure(image).topShare > 0.8, 'the turn screen does not cover the game');
            const frames = async () => (await read(phone, 'time')).frame;
            const stands = async (what) => {
                const f0 = await frames();
                await sleep(600);
                const f1 = await frames();
                check(f1 === f0, `the game ran ${f1 - f0} frames ${what}`);
                return f1;
            };
            // Upright: the game's pause panel, and a touch lets it go on.
            await phone.setViewportSize(PHONE.viewport);
            await turned(false);
            const f1 = await stands('upright before a touch');
            await screenshot(phone, 'upright-paused');
            await touch(phoneCdp, [PHONE.viewport.width / 2, PHONE.viewport.height / 2]);
            await waitFor('the game to go on after a touch', async () => (await frames()) > f1, 3000);
            // Turned sideways while it runs: it stops behind the turn screen.
            await phone.setViewportSize(SIDEWAYS);
            await turned(true);
            await sleep(200);
            await stands('behind the turn screen');
            return JSON.stringify(sideways.text);
        } finally {
            await other.close();
        }
    }, ['a']);

    await runCase('q', 'the daily bomb plays once a day; the saved run replays to its end', async () => {
        const other = await chromium.launch({executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS});
        try {
            const phone = await other.newPage({...PHONE, acceptDownloads: true});
            const phoneCdp = await phone.context().newCDPSession(phone);
            await openGame(phone, url);
            const line = () => read(phone, 'MenuCamera/Canvas/Menu/DailyStatus UIText.text');
            await tap(phone, phoneCdp, 'MenuCamera/Canvas/Menu/Daily');
            await waitFor('the daily bomb in play', async () =>
                (await read(phone, 'GameManager BombGameManager.gameMode')) === 'Daily' &&
                (await state(phone)) !== 'Menu');
            await phone.keyboard.press('Escape');  // leaving the bomb loses the try
            await waitForState(phone, 'Menu');
            await tap(phone, phoneCdp, 'MenuCamera/Canvas/Menu/Daily');
            check(/tomorrow/.test(await line()), `a second try is not refused: ${await line()}`);
            check((await state(phone)) === 'Menu', 'a second try left the menu');
            const download = phone.waitForEvent('download');
            await tap(phone, phoneCdp, 'MenuCamera/Canvas/Menu/Gear');
            await screenshot(phone, 'settings-with-save-run');
            await tap(phone, phoneCdp, 'Settings/Panel/Card/Extra/SaveRun');
            const file = path.join(os.tmpdir(), `fusebox-saved-run-${process.pid}.txt`);
            await (await download).saveAs(file);
            const nodeProgram = path.join(root, '.cmake', 'fusebox-node.js');
            if (!fs.existsSync(nodeProgram)) return 'saved; no node program to replay it';
            const replay = spawnSync('node', ['--no-experimental-fetch', nodeProgram, '--replay', file],
                                     {encoding: 'utf8'});
            fs.rmSync(file, {force: true});
            check(replay.status === 0 && /the same state/.test(replay.stdout),
                  `the saved run does not replay to its end: ${replay.stdout} ${replay.stderr}`);
            return replay.stdout.trim().split('\n')[0];
        } finally {
            await other.close();
        }
    }, ['a']);

    await runCase('r', 'first frame with the CPU slowed 4x, beside a bare WebGL2 page', async () => {
        // Each load in a fresh context (nothing cached, no service worker),
        // the game and the bare page alternating, so both meet the same
        // load of this shared machine; the medians are reported.
        fs.copyFileSync(path.join(here, 'bare_webgl2.html'), path.join(served, 'bare-webgl2.html'));
        const other = await chromium.launch({executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS});
        const firstFrame = async (address) => {
            const fresh = await other.newContext({...PHONE, serviceWorkers: 'block'});
            try {
                const tab = await fresh.newPage();
                const tabCdp = await fresh.newCDPSession(tab);
                await tabCdp.send('Emulation.setCPUThrottlingRate', {rate: FIRST_FRAME_THROTTLE});
                await tab.goto(address);
                const mark = await tab.waitForFunction(() => {
                    const status = document.getElementById('status');
                    if (status && status.classList.contains('error')) return 'error: ' + status.textContent;
                    const marks = performance.getEntriesByName('first-frame');
                    return marks.length ? marks[0].startTime : 0;
                }, null, {timeout: START_TIMEOUT_MS, polling: 50});
                const value = await mark.jsonValue();
                check(typeof value === 'number', `${address} shows ${value}`);
                return value / 1000;
            } finally {
                await fresh.close();
            }
        };
        const median = (values) => [...values].sort((x, y) => x - y)[Math.floor(values.length / 2)];
        const game = [], bare = [];
        try {
            for (let i = 0; i < FIRST_FRAME_RUNS; ++i) {
                bare.push(await firstFrame(url + 'bare-webgl2.html'));
                game.push(await firstFrame(url));
            }
        } finally {
            await other.close();
        }
        notes.firstFrame = median(game);
        notes.bareFirstFrame = median(bare);
        const list = (values) => values.map((v) => v.toFixed(2)).join(', ');
        return `game ${notes.firstFrame.toFixed(2)} s, bare WebGL2 page ${notes.bareFirstFrame.toFixed(2)} s ` +
               `(medians of ${FIRST_FRAME_RUNS}: game ${list(game)}; bare ${list(bare)})`;
    });

    await runCase('h', 'no uncaught script errors', async () => {
        check(pageErrors.length === 0, pageErrors.slice(0, 5).join(' | '));
    });

    clearTimeout(watchdog);
    console.log(`${passed.size} of ${passed.size + failed.length} cases passed in ` +
                `${((Date.now() - runStarted) / 1000).toFixed(1)} s` +
                (notes.startSeconds ? `; first start ${notes.startSeconds.toFixed(1)} s` : '') +
                (notes.fps ? `; ${notes.fps.toFixed(1)} fps` : '') +
                (notes.firstFrame ? `; first frame at ${FIRST_FRAME_THROTTLE}x CPU throttle ` +
                 `${notes.firstFrame.toFixed(2)} s (bare WebGL2 page ${notes.bareFirstFrame.toFixed(2)} s)` : ''));
    if (failed.length) {
        console.log('last lines of the page\'s console:');
        for (const line of consoleLines.slice(-25)) console.log('  ' + line);
    }
    await cleanUp();
    return failed.length ? 1 : 0;
}

main().then((status) => process.exit(status), async (e) => {
    console.log(`FAIL: ${e.message}`);
    await cleanUp();
    process.exit(1);
});
