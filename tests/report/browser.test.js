// The report page in headless Chromium, over the report of a small corpus
// (generator tones and synthetic recordings, some with a header notice, some
// with awkward names) made by the real analysis: every figure on the page
// is checked against the --summary table of the same run.
"use strict";
const { describe, it, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const { fileURLToPath } = require("node:url");
const { missingBrowser, launchChromium, openPage, reportUrl } = require("./browser_support.js");

const artefacts = process.env.REPORT_ARTEFACTS || path.join(__dirname, "artefacts");
const work = path.join(artefacts, "corpus-run");
const reportDir = path.join(work, "report");

// ---- the corpus

function wave(rate, channels, samples) {
  const header = Buffer.alloc(44);
  header.write("RIFF", 0);
  header.writeUInt32LE(36 + samples.length, 4);
  header.write("WAVEfmt ", 8);
  header.writeUInt32LE(16, 16);
  header.writeUInt16LE(1, 20);
  header.writeUInt16LE(channels, 22);
  header.writeUInt32LE(rate, 24);
  header.writeUInt32LE(rate * channels * 2, 28);
  header.writeUInt16LE(channels * 2, 32);
  header.writeUInt16LE(16, 34);
  header.write("data", 36);
  header.writeUInt32LE(samples.length, 40);
  return Buffer.concat([header, samples]);
}

// A voice-like buzz whose loudness wavers at `tremor` Hz, 11025 Hz 16-bit.
function buzz(seconds, tremor, seed) {
  const count = Math.round(seconds * 11025);
  const samples = Buffer.alloc(count * 2);
  let noise = seed;
  for (let i = 0; i < count; i++) {
    const t = i / 11025;
    noise = (noise * 1103515245 + 12345) % 2147483648;
    const carrier = Math.sin(2 * Math.PI * 140 * t) + 0.3 * Math.sin(2 * Math.PI * 280 * t);
    const waver = 1 + 0.4 * Math.sin(2 * Math.PI * tremor * t);
    const value = 9000 * carrier * waver + (noise / 2147483648 - 0.5) * 800;
    samples.writeInt16LE(Math.max(-32768, Math.min(32767, Math.round(value))), i * 2);
  }
  return samples;
}

const SYNTHETIC = [
  ["synthetic/interview 44k.wav", () => wave(44100, 2, buzz(6, 9.5, 1))],
  ["synthetic/phone 8k.wav", () => wave(8000, 1, buzz(3, 11, 2))],
  ["synthetic/take, one.wav", () => wave(11025, 1, buzz(12, 10, 3))],
  ['synthetic/say "hi".wav', () => wave(11025, 1, buzz(2, 8.5, 4))],
  ["synthetic/a&b <c>.raw", () => buzz(20, 12, 5)],
  ["synthetic/gr\u00fc\u00dfe.raw", () => buzz(45, 9, 6)],
  ["synthetic/50% #1.raw", () => buzz(8, 10.5, 7)],
  ["synthetic/silence.raw", () => Buffer.alloc(11025 * 2 * 5)],
  ["synthetic/short.raw", () => buzz(0.4, 10, 8)],
  ["synthetic/long tremor.raw", () => buzz(75, 8.2, 9)],
  ["synthetic/stereo 22k.wav", () => wave(22050, 2, buzz(4, 11.5, 10))],
];

function makeCorpus() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(path.join(work, "tones"), { recursive: true });
  fs.mkdirSync(path.join(work, "synthetic"));
  fs.mkdirSync(path.join(work, "tracks"));
  fs.mkdirSync(path.join(work, "marked"));
  execFileSync(process.env.KALIMBO, ["tones", "8", "12"], { cwd: work, stdio: ["ignore", "ignore", "inherit"] });
  const tones = fs.readdirSync(path.join(work, "tones")).sort().map((name) => "tones/" + name);
  for (const [name, make] of SYNTHETIC) fs.writeFileSync(path.join(work, name), make());
  const files = tones.concat(SYNTHETIC.map(([name]) => name));
  execFileSync(process.env.ZOLVEXTRACK, ["-q", "-j", "4", "-o", "tracks", "--marked", "marked", "--summary",
    "corpus.csv", "--report", reportDir, ...files], { cwd: work, stdio: ["ignore", "ignore", "inherit"] });
  return files;
}

// The summary table as records of its texts (RFC 4180: quoted fields may
// hold commas, quotes and line breaks).
function readCsv(text) {
  const records = [];
  let record = [], field = "", quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"' && text[i + 1] === '"') { field += '"'; i++; }
      else if (c === '"') quoted = false;
      else field += c;
    } else if (c === '"') quoted = true;
    else if (c === ",") { record.push(field); field = ""; }
    else if (c === "\n") { record.push(field); records.push(record); record = []; field = ""; }
    else field += c;
  }
  const [header, ...rows] = records;
  return rows.map((values) => Object.fromEntries(header.map((key, k) => [key, values[k]])));
}

// ---- what the page should show, worked out from the table alone

const FIGURES = ["frames", "kept", "marked", "threshold_hz", "highest_hz", "lowest_hz", "average_hz", "duration_s"];
const HEADINGS = ["number", "name", "frames", "kept", "marked", "share", ...FIGURES.slice(3), "notice"];

function expectedCells(row, index) {
  const share = (Number(row.marked) * 100 / Number(row.frames)).toFixed(1);
  return [String(index + 1), row.name, row.frames, row.kept, row.marked, share,
    row.threshold_hz, row.highest_hz, row.lowest_hz, row.average_hz, row.duration_s, row.notice];
}

function sortKey(row, index, key) {
  if (key === "number") return index;
  if (key === "share") return Number(row.marked) / Number(row.frames);
  if (key === "name" || key === "notice") return row[key];
  return parseFloat(row[key]);
}

// Input positions (from 1) in the order a stable sort gives.
function expectedOrder(rows, key, descending) {
  const keys = rows.map((row, i) => sortKey(row, i, key));
  return rows.map((_, i) => i).sort((a, b) => {
    const order = keys[a] < keys[b] ? -1 : keys[a] > keys[b] ? 1 : 0;
    return (descending ? -order : order) || a - b;
  }).map((i) => i + 1);
}

// ---- the page

async function shownCells(page) {
  return page.$$eval("#corpus-rows tr", (trs) => trs.map((tr) => Array.from(tr.cells, (td) => td.textContent)));
}

async function shownNumbers(page) {
  return (await shownCells(page)).map((cells) => Number(cells[0]));
}

const skipReason = missingBrowser();

describe("the report page in Chromium", { skip: skipReason || false }, () => {
  let browser, page, seen, rows, files;

  before(async () => {
    files = makeCorpus();
    rows = readCsv(fs.readFileSync(path.join(work, "corpus.csv"), "utf8"));
    browser = await launchChromium();
    ({ page, seen } = await openPage(browser));
    await page.goto(reportUrl(reportDir));
    await page.waitForSelector("body[data-ready]");
  });

  after(async () => {
    if (browser) await browser.close();
  });

  it("loads from disk with no error and no request leaving its folder", async () => {
    assert.ok(rows.length >= 20, `a corpus of ${rows.length} recordings`);
    assert.deepEqual(rows.map((row) => row.name), files, "the rows in the order of the command line");
    assert.deepEqual(seen.errors, []);
    const folder = reportUrl(reportDir).replace(/index\.html$/, "");
    const outside = seen.requests.filter((url) => !url.startsWith(folder));
    assert.deepEqual(outside, []);
    assert.ok(seen.requests.some((url) => url.endsWith("/data.js")));
    await page.screenshot({ path: path.join(artefacts, "report-corpus.png") });
  });

  it("shows every recording with exactly the summary table's figures, and what made it", async () => {
    assert.deepEqual(await shownCells(page), rows.map(expectedCells));
    const made = await page.textContent("#made");
    assert.match(made, /zolvextrack \d+\.\d+\.\d+/);
    assert.match(made.replace(/\s+/g, " "), /with hw arithmetic at threshold 80% on /);
    assert.match(await page.getAttribute("#made-at", "datetime"), /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/);
  });

  it("sorts by every column both ways as the table's values order the rows", async () => {
    for (const [column, key] of HEADINGS.entries()) {
      const header = page.locator("#corpus-head th").nth(column);
      for (const descending of key === "number" ? [true, false] : [false, true]) {
        await header.locator("button").click();
        assert.deepEqual(await shownNumbers(page), expectedOrder(rows, key, descending), `${key} ${descending}`);
        assert.equal(await header.getAttribute("aria-sort"), descending ? "descending" : "ascending");
        assert.equal(await page.locator("#corpus-head th[aria-sort]").count(), 1);
      }
    }
    // By keyboard: Enter on the focused heading's button.
    await page.locator("#corpus-head th").nth(9).locator("button").focus();
    await page.keyboard.press("Enter");
    assert.deepEqual(await shownNumbers(page), expectedOrder(rows, "average_hz", false));
    await page.keyboard.press("Enter");
    assert.deepEqual(await shownNumbers(page), expectedOrder(rows, "average_hz", true));
    // Back to input order.
    await page.locator("#corpus-head th").nth(0).locator("button").click();
  });

  it("narrows the rows by a piece of the name and by notice", async () => {
    const numbersWhere = (test) => rows.flatMap((row, i) => (test(row) ? [i + 1] : []));
    await page.fill("#filter-name", "HZ1");
    assert.deepEqual(await shownNumbers(page), numbersWhere((row) => row.name.toLowerCase().includes("hz1")));
    await page.fill("#filter-name", "");
    const withNotice = numbersWhere((row) => row.notice !== "");
    assert.ok(withNotice.length >= 3 && withNotice.length < rows.length);
    await page.selectOption("#filter-notice", "with");
    assert.deepEqual(await shownNumbers(page), withNotice);
    await page.selectOption("#filter-notice", "without");
    assert.deepEqual(await shownNumbers(page), numbersWhere((row) => row.notice === ""));
    const notices = [...new Set(rows.map((row) => row.notice).filter((n) => n !== ""))];
    for (const notice of notices) {
      await page.selectOption("#filter-notice", "is:" + notice);
      assert.deepEqual(await shownNumbers(page), numbersWhere((row) => row.notice === notice));
    }
    await page.fill("#filter-name", "zz-nothing");
    assert.equal(await page.isVisible("#no-rows"), true);
    await page.fill("#filter-name", "");
    await page.selectOption("#filter-notice", "any");
    assert.equal((await shownNumbers(page)).length, rows.length);
  });

  it("a histogram bar shows the recordings it counts, and says so until undone", async () => {
    const bars = page.locator("#histograms figure").first().locator("a.bar");
    let chosen = -1;
    for (let k = 0; k < (await bars.count()); k++) {
      if (!/: 0 recordings$/.test(await bars.nth(k).getAttribute("aria-label"))) chosen = k;
    }
    const label = await bars.nth(chosen).getAttribute("aria-label");
    const [, from, to, count] = /^show ([\d.]+)\u2013([\d.]+) Hz: (\d+) recordings?$/.exec(label);
    await bars.nth(chosen).click();
    const shown = await shownNumbers(page);
    assert.equal(shown.length, Number(count));
    for (const number of shown) {
      const average = parseFloat(rows[number - 1].average_hz);
      assert.ok(average >= Number(from) - 0.05 && average <= Number(to) + 0.05, `${average} in ${label}`);
    }
    assert.equal(await page.isVisible("#bin-filter"), true);
    assert.match(await page.textContent("#bin-text"), new RegExp(`average frequency is ${from}\u2013${to} Hz`));
    await page.click("#bin-clear");
    assert.equal(await page.isVisible("#bin-filter"), false);
    assert.equal((await shownNumbers(page)).length, rows.length);
  });

  it("leads from a row to its plot and its files, and back", async () => {
    const index = rows.findIndex((row) => row.name.includes("50% #1"));
    await page.locator(`#corpus-rows tr[data-index="${index}"] a`).focus();
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => !document.getElementById("detail").hidden);
    assert.equal(new URL(page.url()).hash, `#rec=${index + 1}`);
    assert.equal(await page.textContent("#detail-name"), rows[index].name);
    await page.waitForFunction(() => document.getElementById("detail-plot").complete);
    assert.ok((await page.$eval("#detail-plot", (img) => img.naturalWidth)) > 0);
    const links = await page.$$eval("#detail-links a", (as) => as.map((a) => [a.textContent, a.href]));
    const name = path.basename(rows[index].name);
    const expected = [["frame table (CSV)", path.join(work, "tracks", name + ".track.csv")],
      ["marked copy", path.join(work, "marked", name.replace(/\.[^.]*$/, ".vsa"))]];
    assert.deepEqual(links.map(([text, url]) => [text, fileURLToPath(url)]), expected);
    for (const [, file] of expected) assert.ok(fs.statSync(file).size > 0, file);
    await page.screenshot({ path: path.join(artefacts, "report-plot.png") });
    await page.goBack();
    await page.waitForFunction(() => !document.getElementById("corpus").hidden);
    // A click anywhere on a row leads there as well.
    await page.locator('#corpus-rows tr[data-index="2"] td').nth(4).click();
    assert.equal(new URL(page.url()).hash, "#rec=3");
    await page.goBack();
    assert.deepEqual(seen.errors, []);
  });

  it("prints the whole table without its controls", async () => {
    await page.emulateMedia({ media: "print" });
    assert.equal(await page.isVisible("#filter-name"), false);
    assert.equal(await page.isVisible("#histograms"), false);
    assert.equal((await shownNumbers(page)).length, rows.length);
    await page.emulateMedia({ media: "screen" });
  });
});
