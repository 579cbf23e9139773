// The corpus report page. Its data comes from data.js, a classic script that
// sets window.VSA_REPORT (zolvextrack/report_data.h gives its shape): file://
// allows neither fetching JSON nor modules. The pure functions at the top are
// what node's tests load; the rest draws the page.
"use strict";

var VsaReport = (function () {
  var PAGE_SIZE = 100;
  var BIN_COUNT = 12;

  // The table's columns; `value` gives what a column sorts and bins by.
  var COLUMNS = [
    { key: "number", label: "#", numeric: true },
    { key: "name", label: "name", numeric: false },
    { key: "frames", label: "frames", numeric: true },
    { key: "kept", label: "kept", numeric: true },
    { key: "marked", label: "marked", numeric: true },
    { key: "share", label: "marked (%)", numeric: true },
    { key: "threshold_hz", label: "threshold (Hz)", numeric: true },
    { key: "highest_hz", label: "highest (Hz)", numeric: true },
    { key: "lowest_hz", label: "lowest (Hz)", numeric: true },
    { key: "average_hz", label: "average (Hz)", numeric: true },
    { key: "duration_s", label: "duration (s)", numeric: true },
    { key: "notice", label: "notice", numeric: false },
  ];

  var HISTOGRAMS = [
    { key: "average_hz", title: "Average tremor frequency", unit: "Hz", what: "average frequency" },
    { key: "share", title: "Share of frames marked", unit: "%", what: "share marked" },
    { key: "duration_s", title: "Duration", unit: "s", what: "duration" },
  ];

  // The share of marked frames in percent with one decimal, "" without frames.
  function shareText(marked, frames) {
    if (!(frames > 0)) return "";
    return ((marked * 100) / frames).toFixed(1);
  }

  function shareValue(row) {
    return Number(row.frames) > 0 ? (Number(row.marked) * 100) / Number(row.frames) : NaN;
  }

  // What a row holds under a column: a number for numeric columns (NaN when
  // missing), its text otherwise. `index` is the row's place in the input.
  function cellValue(row, key, index) {
    if (key === "number") return index + 1;
    if (key === "share") return shareValue(row);
    if (key === "name" || key === "notice") return String(row[key]);
    return Number(row[key]);
  }

  // Numbers by value, texts by their UTF-16 code units: the same in every
  // browser and in node.
  function compareValues(a, b) {
    return a < b ? -1 : a > b ? 1 : 0;
  }

  function findColumn(key) {
    for (var i = 0; i < COLUMNS.length; i++) if (COLUMNS[i].key === key) return COLUMNS[i];
    throw new Error("no column " + key);
  }

  // The row indexes in `indexes` ordered by `key`; a missing number comes
  // last either way, and rows that compare equal keep their input order.
  function sortIndexes(rows, indexes, key, descending) {
    var numeric = findColumn(key).numeric;
    var values = rows.map(function (row, i) { return cellValue(row, key, i); });
    var sign = descending ? -1 : 1;
    var missing = function (v) { return numeric && isNaN(v) ? 1 : 0; };
    return indexes.slice().sort(function (a, b) {
      return missing(values[a]) - missing(values[b]) || sign * compareValues(values[a], values[b]) || a - b;
    });
  }

  // `count` equal bins from the smallest to the largest value (one bin when
  // they are all the same); missing values are in none.
  function makeBins(values, count) {
    var present = values.filter(function (v) { return !isNaN(v); });
    if (present.length === 0) return { low: 0, width: 1, counts: [] };
    var low = Math.min.apply(null, present);
    var high = Math.max.apply(null, present);
    var bins = high > low ? count : 1;
    var width = high > low ? (high - low) / bins : 1;
    var counts = new Array(bins).fill(0);
    var histogram = { low: low, width: width, counts: counts };
    present.forEach(function (v) { counts[binOf(histogram, v)]++; });
    return histogram;
  }

  // The bin a value falls in, -1 for a missing value; the largest value is
  // in the last bin.
  function binOf(histogram, value) {
    if (isNaN(value) || histogram.counts.length === 0) return -1;
    var bin = Math.floor((value - histogram.low) / histogram.width);
    return Math.max(0, Math.min(histogram.counts.length - 1, bin));
  }

  // The indexes of the rows that pass every filter: `name` a piece of the
  // name in any case; `notice` "any", "with", "without" or "is:" and one
  // notice exactly; `bin` {key, histogram, index} or null.
  function filterIndexes(rows, filter) {
    var piece = (filter.name || "").toLowerCase();
    var notice = filter.notice || "any";
    var bin = filter.bin;
    var kept = [];
    rows.forEach(function (row, i) {
      if (piece && String(row.name).toLowerCase().indexOf(piece) < 0) return;
      if (notice === "with" && row.notice === "") return;
      if (notice === "without" && row.notice !== "") return;
      if (notice.indexOf("is:") === 0 && row.notice !== notice.slice(3)) return;
      if (bin && binOf(bin.histogram, cellValue(row, bin.key, i)) !== bin.index) return;
      kept.push(i);
    });
    return kept;
  }

  function distinctNotices(rows) {
    var seen = {};
    var notices = [];
    rows.forEach(function (row) {
      if (row.notice !== "" && !Object.prototype.hasOwnProperty.call(seen, row.notice)) {
        seen[row.notice] = true;
        notices.push(row.notice);
      }
    });
    return notices.sort();
  }

  // A bin edge as the page shows it: digits enough to tell the bins apart.
  function edgeText(histogram, edge) {
    var digits = histogram.width >= 10 ? 0 : histogram.width >= 1 ? 1 : 2;
    return (histogram.low + edge * histogram.width).toFixed(digits);
  }

  function binRangeText(histogram, index) {
    return edgeText(histogram, index) + "\u2013" + edgeText(histogram, index + 1);
  }

  // The text a cell shows: the data's own text for the table's figures.
  function cellText(row, key, index) {
    if (key === "number") return String(index + 1);
    if (key === "share") return shareText(Number(row.marked), Number(row.frames));
    return String(row[key]);
  }

  return {
    PAGE_SIZE: PAGE_SIZE,
    BIN_COUNT: BIN_COUNT,
    COLUMNS: COLUMNS,
    HISTOGRAMS: HISTOGRAMS,
    shareText: shareText,
    cellValue: cellValue,
    cellText: cellText,
    compareValues: compareValues,
    sortIndexes: sortIndexes,
    makeBins: makeBins,
    binOf: binOf,
    edgeText: edgeText,
    binRangeText: binRangeText,
    filterIndexes: filterIndexes,
    distinctNotices: distinctNotices,
  };
})();

// ---- the page itself, in the browser only

function startReportPage(report, R) {
  var rows = report.rows;
  var state = { name: "", notice: "any", bin: null, sortKey: "number", descending: false, page: 0 };
  var order = rows.map(function (_, i) { return i; });
  var shown = order;
  var histograms = {};
  var byId = function (id) { return document.getElementById(id); };
  var eachOf = function (selector, act) { Array.prototype.forEach.call(document.querySelectorAll(selector), act); };
  var SVG = "http://www.w3.org/2000/svg";

  function element(tag, attributes, text) {
    var node = document.createElement(tag);
    Object.keys(attributes || {}).forEach(function (name) { node.setAttribute(name, attributes[name]); });
    if (text !== undefined) node.textContent = text;
    return node;
  }

  function svgElement(tag, attributes) {
    var node = document.createElementNS(SVG, tag);
    Object.keys(attributes).forEach(function (name) { node.setAttribute(name, attributes[name]); });
    return node;
  }

  function showHeading() {
    byId("made-by").textContent = report.tool;
    byId("made-arithmetic").textContent = report.arithmetic;
    byId("made-threshold").textContent = report.threshold;
    var made = byId("made-at");
    made.textContent = report.made;
    made.setAttribute("datetime", report.made);
    byId("recording-count").textContent = String(rows.length);
  }

  function buildHeaderRow() {
    var tr = byId("corpus-head");
    R.COLUMNS.forEach(function (column) {
      var th = element("th", { scope: "col", "data-key": column.key });
      if (column.numeric) th.className = "number";
      var button = element("button", { type: "button" }, column.label);
      button.appendChild(element("span", { class: "sort-mark", "aria-hidden": "true" }));
      button.addEventListener("click", function () { sortBy(column.key); });
      th.appendChild(button);
      tr.appendChild(th);
    });
  }

  function sortBy(key) {
    state.descending = state.sortKey === key ? !state.descending : false;
    state.sortKey = key;
    order = R.sortIndexes(rows, order, key, state.descending);
    refilter();
  }

  function showSortMarks() {
    Array.prototype.forEach.call(byId("corpus-head").children, function (th) {
      var sorted = th.getAttribute("data-key") === state.sortKey;
      if (sorted) th.setAttribute("aria-sort", state.descending ? "descending" : "ascending");
      else th.removeAttribute("aria-sort");
      th.querySelector(".sort-mark").textContent = sorted ? (state.descending ? "\u00a0\u25bc" : "\u00a0\u25b2") : "";
    });
  }

  function refilter() {
    var passing = R.filterIndexes(rows, state);
    var pass = new Uint8Array(rows.length);
    passing.forEach(function (i) { pass[i] = 1; });
    shown = order.filter(function (i) { return pass[i]; });
    state.page = 0;
    showRows();
  }

  // A long path may break after each "/" and nowhere else.
  function nameLink(name, index) {
    var link = element("a", { href: "#rec=" + (index + 1) });
    name.split("/").forEach(function (part, k) {
      if (k > 0) {
        link.appendChild(document.createTextNode("/"));
        link.appendChild(element("wbr"));
      }
      link.appendChild(document.createTextNode(part));
    });
    return link;
  }

  function rowElement(index) {
    var row = rows[index];
    var tr = element("tr", { "data-index": String(index) });
    R.COLUMNS.forEach(function (column) {
      var td = element("td", column.numeric ? { class: "number" } : {});
      var text = R.cellText(row, column.key, index);
      if (column.key === "name") td.appendChild(nameLink(text, index));
      else td.textContent = text;
      tr.appendChild(td);
    });
    return tr;
  }

  // The rows of the current page, or every shown row for printing.
  function showRows(all) {
    var pages = Math.max(1, Math.ceil(shown.length / R.PAGE_SIZE));
    state.page = Math.min(state.page, pages - 1);
    var first = all ? 0 : state.page * R.PAGE_SIZE;
    var last = all ? shown.length : Math.min(shown.length, first + R.PAGE_SIZE);
    var body = document.createDocumentFragment();
    for (var i = first; i < last; i++) body.appendChild(rowElement(shown[i]));
    var tbody = byId("corpus-rows");
    tbody.textContent = "";
    tbody.appendChild(body);
    byId("no-rows").hidden = shown.length > 0;
    byId("page-text").textContent = shown.length === 0 ? "no recordings"
      : "recordings " + (first + 1) + "\u2013" + last + " of " + shown.length +
        (shown.length < rows.length ? " shown (" + rows.length + " in all)" : "") +
        ", page " + (state.page + 1) + " of " + pages;
    eachOf(".page-previous", function (button) { button.disabled = state.page === 0; });
    eachOf(".page-next", function (button) { button.disabled = state.page >= pages - 1; });
    showSortMarks();
    showBinFilter();
  }

  function buildFilters() {
    var name = byId("filter-name");
    name.addEventListener("input", function () { state.name = name.value; refilter(); });
    var notice = byId("filter-notice");
    R.distinctNotices(rows).forEach(function (text) {
      notice.appendChild(element("option", { value: "is:" + text }, text));
    });
    notice.addEventListener("change", function () { state.notice = notice.value; refilter(); });
    eachOf(".page-previous", function (button) {
      button.addEventListener("click", function () { state.page--; showRows(); });
    });
    eachOf(".page-next", function (button) {
      button.addEventListener("click", function () { state.page++; showRows(); });
    });
    byId("corpus-rows").addEventListener("click", function (event) {
      var tr = event.target.closest("tr");
      if (tr && !event.target.closest("a")) location.hash = "#rec=" + (Number(tr.getAttribute("data-index")) + 1);
    });
    byId("bin-clear").addEventListener("click", function () {
      state.bin = null;
      refilter();
      byId("filter-name").focus();
    });
  }

  function showBinFilter() {
    var bin = state.bin;
    byId("bin-filter").hidden = !bin;
    if (!bin) return;
    var chart = R.HISTOGRAMS.filter(function (h) { return h.key === bin.key; })[0];
    byId("bin-text").textContent = "Only the recordings whose " + chart.what + " is " +
      R.binRangeText(bin.histogram, bin.index) + " " + chart.unit + " (" + bin.histogram.counts[bin.index] +
      " in all).";
  }

  function drawHistogram(chart) {
    var values = rows.map(function (row, i) { return R.cellValue(row, chart.key, i); });
    var histogram = R.makeBins(values, R.BIN_COUNT);
    histograms[chart.key] = histogram;
    var figure = element("figure", { class: "histogram" });
    figure.appendChild(element("figcaption", {}, chart.title + " (" + chart.unit + ")"));
    var width = 300, height = 120, base = 100;
    var svg = svgElement("svg", { viewBox: "0 0 " + width + " " + height, role: "group",
      "aria-label": chart.title + ", recordings per bin" });
    var most = Math.max.apply(null, histogram.counts.concat([1]));
    var step = width / Math.max(1, histogram.counts.length);
    histogram.counts.forEach(function (count, index) {
      var tall = Math.round((count / most) * (base - 10));
      var label = R.binRangeText(histogram, index) + " " + chart.unit + ": " + count +
        (count === 1 ? " recording" : " recordings");
      var link = svgElement("a", { href: "#", class: "bar", role: "button", "aria-label": "show " + label });
      link.appendChild(svgElement("rect", { x: index * step + 1, y: base - tall, width: step - 2,
        height: Math.max(tall, 1) }));
      var tip = svgElement("title", {});
      tip.textContent = label;
      link.appendChild(tip);
      link.addEventListener("click", function (event) {
        event.preventDefault();
        state.bin = { key: chart.key, histogram: histogram, index: index };
        refilter();
        byId("bin-clear").focus();
      });
      svg.appendChild(link);
    });
    svg.appendChild(svgElement("line", { x1: 0, y1: base, x2: width, y2: base, class: "axis" }));
    if (histogram.counts.length > 0) {
      [0, histogram.counts.length].forEach(function (edge) {
        var text = svgElement("text", { x: edge ? width : 0, y: height - 4, "text-anchor": edge ? "end" : "start" });
        text.textContent = R.edgeText(histogram, edge);
        svg.appendChild(text);
      });
      var most = svgElement("text", { x: 0, y: 8 });
      most.textContent = "tallest bar: " + Math.max.apply(null, histogram.counts);
      svg.appendChild(most);
    }
    figure.appendChild(svg);
    byId("histograms").appendChild(figure);
  }

  function link(list, href, text) {
    if (!href) return;
    var item = element("li");
    item.appendChild(element("a", { href: href }, text));
    list.appendChild(item);
  }

  // #rec=N shows recording N (counted from 1 in input order); anything else the corpus.
  function route() {
    var match = /^#rec=(\d+)$/.exec(location.hash);
    var index = match ? Number(match[1]) - 1 : -1;
    var row = rows[index];
    byId("corpus").hidden = !!row;
    byId("detail").hidden = !row;
    if (!row) return;
    byId("detail-name").textContent = row.name;
    var figures = byId("detail-figures");
    figures.textContent = "";
    R.COLUMNS.slice(2).forEach(function (column) {
      var pair = element("div");
      pair.appendChild(element("dt", {}, column.label));
      pair.appendChild(element("dd", {}, R.cellText(row, column.key, index) || "none"));
      figures.appendChild(pair);
    });
    var plot = byId("detail-plot");
    plot.src = row.plot;
    plot.alt = "Track of " + row.name + ": tremor frequency and level per frame";
    var links = byId("detail-links");
    links.textContent = "";
    link(links, row.csv, "frame table (CSV)");
    link(links, row.json, "frame table (JSON)");
    link(links, row.marked_copy, "marked copy");
    byId("detail-back").focus();
  }

  showHeading();
  buildHeaderRow();
  buildFilters();
  R.HISTOGRAMS.forEach(drawHistogram);
  window.addEventListener("hashchange", route);
  // Printed, the table is whole.
  var printing = window.matchMedia("print");
  printing.addEventListener("change", function () { showRows(printing.matches); });
  window.addEventListener("beforeprint", function () { showRows(true); });
  window.addEventListener("afterprint", function () { showRows(); });
  showRows();
  route();
  document.body.setAttribute("data-ready", "true");
  if (window.performance && performance.mark) performance.mark("report-shown");
}

if (typeof module !== "undefined" && module.exports) {
  module.exports = VsaReport;
} else {
  window.VsaReport = VsaReport;
  document.addEventListener("DOMContentLoaded", function () {
    if (window.VSA_REPORT) startReportPage(window.VSA_REPORT, VsaReport);
    else document.getElementById("no-data").hidden = false;
  });
}
