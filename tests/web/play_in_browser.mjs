// Plays the browser build in headless chromium on software WebGL, as a player on a phone would:
// waits for the loading screen to hand over to the level, taps play, holds a drag to steer, and
// reads the game's own log lines in the console to check that the spider rode the track and
// turned, and that the run ended; switches to another tab, closes the game's, opens the page again
// and checks that the saved level and coins came back;
// takes a phone-sized screenshot and checks it is a picture, not a blank.
//   node tests/web/play_in_browser.mjs SITE-DIR [SCREENSHOT.png]
// Prints the figures it measured (download size, time to the first frame, frame rate).
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { tmpdir } from "node:os";
import { extname, join, normalize } from "node:path";
import assert from "node:assert/strict";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const puppeteer = require("puppeteer-core");

const site = process.argv[2];
const screenshotFile = process.argv[3] || join(site, "..", "screenshot.png");
const phone = { width: 390, height: 844 };
const startedLevel = 1; // saved before the first frame, so the reload has a level to bring back

// Serves the page from SITE-DIR on a free port of 127.0.0.1, only while the test runs.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".svg": "image/svg+xml",
                ".webmanifest": "application/manifest+json" };
const server = createServer((request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^(\.\.[/\\])+/, "");
  const file = join(site, path.endsWith("/") ? path + "index.html" : path);
  try {
    const body = readFileSync(file);
    response.writeHead(200, { "content-type": types[extname(file)] || "application/octet-stream" });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const profile = mkdtempSync(join(tmpdir(), "spider-browser-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: profile, // kept across the reload: the saved progress lives in its IndexedDB
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
         "--mute-audio"],
});

let failures = 0, passes = 0;
function check(what, test) {
  try {
    test();
    passes++;
    console.log(`ok: ${what}`);
  } catch (e) {
    failures++;
    console.log(`FAILED: ${what}: ${e.message}`);
  }
}

// Opens the page with a query on a screen (the phone unless told) and gathers the program's
// console lines.
async function open(query, screen = { ...phone, deviceScaleFactor: 1, isMobile: true, hasTouch: true }) {
  const page = await browser.newPage();
  await page.setViewport(screen);
  // Counts the pulses asked of the phone's vibrator (a desktop browser's does nothing).
  await page.evaluateOnNewDocument(() => {
    window.vibrations = 0;
    navigator.vibrate = () => { window.vibrations++; return true; };
  });
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("pageerror", (error) => lines.push(`pageerror: ${error.message}`));
  consoleLines.push(`# ${query}`, lines);
  await page.goto(address + query, { waitUntil: "load" });
  return { page, lines };
}

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const found = await test();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`no ${what} within ${seconds} s`);
}

// Where a widget is on the page, in CSS pixels, by the name of its object.
async function widgetPoint(page, name) {
  return page.evaluate((name) => {
    if (!window.Module || !Module._spider_widget_point) return null;
    const xy = Module._malloc(8);
    const found = Module.ccall("spider_widget_point", "number", ["string", "number"], [name, xy]);
    const x = Module.HEAPF32[xy >> 2], y = Module.HEAPF32[(xy >> 2) + 1];
    Module._free(xy);
    if (!found) return null;
    const canvas = document.getElementById("canvas"), r = canvas.getBoundingClientRect();
    return { x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height };
  }, name);
}

// The watch lines of one object: time, world position, and what it shows.
function watched(lines, name) {
  const pattern = new RegExp(`^watch: t=(\\d+) ${name} world (\\S+) (\\S+) (\\S+) local (\\S+) (\\S+) (\\S+) active (\\d)(.*)$`);
  return lines.map((l) => l.match(pattern)).filter(Boolean).map((m) => ({
    t: Number(m[1]), world: [Number(m[2]), Number(m[3]), Number(m[4])], local: [Number(m[5]), Number(m[6]), Number(m[7])],
    active: m[8] === "1", shows: m[9] }));
}

function prefsOf(lines) {
  return Object.fromEntries(lines.map((l) => l.match(/^pref: (\S+)=(-?\d+)$/)).filter(Boolean).map((m) => [m[1], Number(m[2])]));
}

const figures = {};
const consoleFile = join(site, "..", "browser-console.log");
const consoleLines = []; // every page's lines, written out for a look after a failure
try {
  // First visit: a new player's profile, whose ad-consent answer (declined) is saved already, so no
  // form waits for a tap before the level scene loads.
  const first = await open(`?watch=Spider&watch=CoinText&prefs&fps&pref=Level=${startedLevel}&pref=AdConsent=2`);
  await waitFor("first frame", () => first.lines.some((l) => l.startsWith("info: web: first frame")), 60);
  figures.firstFrameMs = await first.page.evaluate(() => Module.firstFrameMs);
  const loading = await first.page.evaluate(() => ({ shown: getComputedStyle(document.getElementById("loading")).display,
                                                     bar: document.getElementById("fill").style.width }));
  check(`the loading bar filled (${loading.bar}) and made way for the game`, () => {
    assert.equal(loading.bar, "100%");
    assert.equal(loading.shown, "none");
  });
  check("a new player starts with no coins saved", () => assert.equal(prefsOf(first.lines).savedcoins, undefined));
  // The loading screen fills its bar for 5 s, then the level's play button shows.
  const play = await waitFor("PlayButton", () => widgetPoint(first.page, "PlayButton"), 60);
  const soundBefore = await first.page.evaluate(() => Module.webAudio.context.state);
  await first.page.touchscreen.tap(play.x, play.y);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  // Hold a drag to the left, as a finger steering the spider to the lane's edge (on this level
  // that side has coins to eat before the run ends).
  const from = { x: phone.width / 2, y: phone.height * 0.6 };
  await first.page.touchscreen.touchStart(from.x, from.y);
  for (let step = 1; step <= 10; step++) await first.page.touchscreen.touchMove(from.x - 12 * step, from.y);
  await new Promise((resolve) => setTimeout(resolve, 4000));
  await first.page.screenshot({ path: screenshotFile }); // the spider on its way
  // A shield pickup on the track opens a rewarded house ad: the player lifts the finger, closes
  // it and rides on.
  let held = true;
  const ended = await waitFor("end of the run", async () => {
    const close = await widgetPoint(first.page, "CloseAd");
    if (close) {
      if (held) await first.page.touchscreen.touchEnd();
      held = false;
      await first.page.touchscreen.tap(close.x, close.y);
    }
    return first.lines.find((l) => l === "info: fail" || /^info: Collected ?Coin/.test(l));
  }, 180);
  if (held) await first.page.touchscreen.touchEnd();
  const sound = await first.page.evaluate(() => ({ state: Module.webAudio.context.state, voices: Module.webAudio.started }));
  const vibrations = await first.page.evaluate(() => window.vibrations);
  // This headless chromium lets a page's sound start without a gesture, so only the after is
  // checked; on a phone the context is "suspended" until the tap resumes it.
  check(`sound plays after the first touch (${soundBefore}, then ${sound.state})`, () =>
    assert.equal(sound.state, "running"));
  check(`the run played sounds (${sound.voices}) and vibrated (${vibrations})`, () => {
    assert.ok(sound.voices > 0);
    assert.ok(vibrations > 0);
  });
  const spider = watched(first.lines, "Spider");
  check("the level ran: the run ended with " + ended, () => assert.ok(ended));
  check("the spider rode the track", () => {
    const travelled = Math.hypot(spider.at(-1).world[0] - spider[0].world[0], spider.at(-1).world[2] - spider[0].world[2]);
    assert.ok(travelled > 30, `it moved ${travelled.toFixed(1)} units`);
  });
  check("the drag steered the spider to the left", () => {
    const leftmost = Math.min(...spider.map((s) => s.local[0]));
    assert.ok(leftmost < -1, `its sideways offset went no further left than ${leftmost}`);
  });
  const coinLines = watched(first.lines, "CoinText").map((c) => c.shows.match(/text "(\d+)"/)).filter(Boolean);
  const coinsShown = Number(coinLines.at(-1)[1]);
  const fps = first.lines.map((l) => l.match(/^info: web: (\S+) fps$/)).filter(Boolean).map((m) => Number(m[1]));
  figures.fps = fps.length ? fps.at(-1) : null;

  // The player switches to another tab (the game pauses, which saves the run's coins), and then
  // closes the game's tab once its saved progress is stored.
  const other = await browser.newPage();
  await other.bringToFront();
  const visibility = await first.page.evaluate(() => document.visibilityState);
  check("the game's tab went to the background", () => assert.equal(visibility, "hidden"));
  await waitFor("saved progress stored", () => first.page.evaluate(() => Module.savedProgressIdle()), 20);
  await first.page.close();

  // The reload: the same profile, so the same browser storage.
  const second = await open("?prefs");
  await waitFor("first frame after the reload", () => second.lines.some((l) => l.startsWith("info: web: first frame")), 60);
  const saved = prefsOf(second.lines);
  check("no error lines", () =>
    assert.deepEqual([...first.lines, ...second.lines].filter((l) => /^(error:|warning:|pageerror:)/.test(l)), []));
  // A completed run (its coins claimed) has saved the next level; a failed one keeps the level.
  const levelAfterRun = ended === "info: fail" ? startedLevel : startedLevel + 1;
  check(`the saved level came back (${levelAfterRun})`, () => assert.equal(saved.Level, levelAfterRun));
  check(`the saved coins came back (${coinsShown} shown at the end of the run)`, () => {
    assert.ok(coinsShown > 100, "the run collected no coins");
    assert.equal(saved.savedcoins, coinsShown);
  });
  await second.page.close();

  // Dense and wide screens: the picture is drawn at the device's pixels, and a landscape window
  // gets a portrait picture between bars, at the canvas's own aspect (never stretched).
  for (const screen of [{ width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                        { width: 1280, height: 720, deviceScaleFactor: 1 }]) {
    const { page, lines } = await open("", screen);
    await waitFor("first frame", () => lines.some((l) => l.startsWith("info: web: first frame")), 60);
    const shape = await page.evaluate(() => {
      const c = document.getElementById("canvas"), r = c.getBoundingClientRect();
      return { css: [r.width, r.height], pixels: [c.width, c.height], left: r.left, ratio: devicePixelRatio };
    });
    const drawn = lines.find((l) => l.startsWith("info: web: first frame")).match(/(\d+)x(\d+)/).slice(1).map(Number);
    check(`a ${screen.width}x${screen.height} screen at ${screen.deviceScaleFactor}x draws ${drawn.join("x")} pixels`, () => {
      assert.deepEqual(drawn, shape.pixels);
      assert.ok(Math.abs(shape.pixels[0] - shape.css[0] * shape.ratio) <= 1);
      assert.ok(Math.abs(shape.pixels[1] - shape.css[1] * shape.ratio) <= 1);
      assert.ok(shape.css[1] >= shape.css[0], "the picture is portrait");
      if (screen.width > screen.height) assert.ok(shape.left > 0, "a landscape window shows bars beside the picture");
      else assert.ok(shape.css[0] === screen.width && shape.css[1] === screen.height, "a phone's screen is filled");
    });
    await page.close();
  }

  // The screenshot shows the game: many colours, not one blank fill.
  const viewer = await browser.newPage();
  await viewer.setContent("<img id=shot>");
  const colours = await viewer.evaluate(async (data) => {
    const img = document.getElementById("shot");
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
    return seen.size;
  }, readFileSync(screenshotFile).toString("base64"));
  check(`the screenshot is a picture (${colours} colours)`, () => assert.ok(colours > 50));
  await viewer.close();
} catch (e) {
  failures++;
  console.log(`FAILED: ${e.message}`);
} finally {
  await browser.close();
  server.close();
  rmSync(profile, { recursive: true, force: true });
}

writeFileSync(consoleFile, consoleLines.flat().join("\n") + "\n");
if (failures) console.log(`the pages' console lines: ${consoleFile}`);
const sizeOf = (name) => statSync(join(site, name)).size;
const gzipped = (name) => gzipSync(readFileSync(join(site, name)), { level: 9 }).length;
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const files = ["spider.wasm", "spider.data", "spider.js"];
console.log(`figures: download ${files.map((f) => `${f} ${mb(sizeOf(f))} (${mb(gzipped(f))} gzip)`).join(", ")}; ` +
  `wasm + data gzip ${mb(gzipped("spider.wasm") + gzipped("spider.data"))}`);
console.log(`figures: first frame ${figures.firstFrameMs ? (figures.firstFrameMs / 1000).toFixed(2) + " s" : "none"} after ` +
  `navigation; ${figures.fps ?? "no"} fps at ${phone.width}x${phone.height} on software WebGL`);
console.log(`screenshot: ${screenshotFile}`);
console.log(`web: ${passes} passed, ${failures} failed`);
process.exit(failures === 0 ? 0 : 1);
