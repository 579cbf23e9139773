// The page's pure functions, loaded from report/report.js as the page has it.
"use strict";
const test = require("node:test");
const assert = require("node:assert/strict");
const path = require("node:path");
const R = require(path.join(__dirname, "..", "..", "report", "report.js"));

function row(name, average, extra) {
  return Object.assign({ name, arithmetic: "hw", frames: "10", kept: "8", marked: "2", threshold_hz: "10.0", highest_hz: "11.0",
    lowest_hz: "9.0", average_hz: average, duration_s: "1.000000", notice: "" }, extra);
}

test("sorting compares numbers as numbers and names as text, keeping ties in input order", () => {
  const rows = [row("b", "10.0"), row("a", "9.5"), row("c", "10.0"), row("B", "12.1"), row("a", "9.5")];
  const all = rows.map((_, i) => i);
  const cases = [
    ["average_hz", false, [1, 4, 0, 2, 3]],
    ["average_hz", true, [3, 0, 2, 1, 4]],
    ["name", false, [3, 1, 4, 0, 2]],
    ["name", true, [2, 0, 1, 4, 3]],
    ["number", true, [4, 3, 2, 1, 0]],
  ];
  for (const [key, descending, expected] of cases) {
    assert.deepEqual(R.sortIndexes(rows, all, key, descending), expected, `${key} ${descending}`);
  }
});

test("sorting a sorted subset orders only that subset; rows without frames have no share and come last", () => {
  const rows = [row("x", "9.0", { marked: "5" }), row("y", "9.0", { frames: "0", kept: "0", marked: "0" }),
    row("z", "9.0", { marked: "1" })];
  assert.deepEqual(R.sortIndexes(rows, [0, 1, 2], "share", false), [2, 0, 1]);
  assert.deepEqual(R.sortIndexes(rows, [0, 1, 2], "share", true), [0, 2, 1]);
  assert.deepEqual(R.sortIndexes(rows, [2, 0], "share", true), [0, 2]);
});

test("the share marked has one decimal and is empty without frames", () => {
  const cases = [[2, 10, "20.0"], [1, 3, "33.3"], [2, 3, "66.7"], [0, 7, "0.0"], [5, 5, "100.0"], [0, 0, ""]];
  for (const [marked, frames, text] of cases) assert.equal(R.shareText(marked, frames), text, `${marked}/${frames}`);
});

test("bins span the values, the largest in the last bin, and count every value once", () => {
  const values = [8.0, 8.1, 9.7, 10.4, 12.0, 12.0, NaN];
  const histogram = R.makeBins(values, 4);
  assert.deepEqual(histogram.counts, [2, 1, 1, 2]);
  assert.equal(R.binOf(histogram, 12.0), 3);
  assert.equal(R.binOf(histogram, 8.0), 0);
  assert.equal(R.binOf(histogram, NaN), -1);
  assert.equal(R.binRangeText(histogram, 1), "9.0\u201310.0");
  const same = R.makeBins([3, 3, 3], 4);
  assert.deepEqual(same.counts, [3]);
  assert.deepEqual(R.makeBins([], 4).counts, []);
});

test("filters by a piece of the name in any case, by notice and by histogram bin, all at once", () => {
  const rows = [row("Take1.wav", "9.0"), row("take2.wav", "10.5", { notice: "Note: 44100 Hz" }),
    row("other.raw", "11.5", { notice: "Note: 8000 Hz" }), row("TAKE3.wav", "12.0")];
  const averages = rows.map((r, i) => R.cellValue(r, "average_hz", i));
  const histogram = R.makeBins(averages, 3);
  const top = { key: "average_hz", histogram, index: 2 };
  const cases = [
    [{}, [0, 1, 2, 3]],
    [{ name: "take" }, [0, 1, 3]],
    [{ name: "TAKE", notice: "with" }, [1]],
    [{ notice: "without" }, [0, 3]],
    [{ notice: "is:Note: 8000 Hz" }, [2]],
    [{ bin: top }, [2, 3]],
    [{ bin: top, notice: "without" }, [3]],
    [{ name: "none" }, []],
  ];
  for (const [filter, expected] of cases) {
    assert.deepEqual(R.filterIndexes(rows, filter), expected, JSON.stringify(filter));
  }
  assert.deepEqual(R.distinctNotices(rows), ["Note: 44100 Hz", "Note: 8000 Hz"]);
});

test("cells show the data's own text, so 10.0 stays 10.0", () => {
  const r = row("a", "10.0");
  assert.equal(R.cellText(r, "average_hz", 0), "10.0");
  assert.equal(R.cellText(r, "duration_s", 0), "1.000000");
  assert.equal(R.cellText(r, "number", 6), "7");
  assert.equal(R.cellText(r, "share", 0), "20.0");
});
