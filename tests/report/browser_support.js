// Headless Chromium for the report page's test and bench: Debian's chromium
// found on PATH, driven by the pinned playwright-core beside this file.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");

function onPath(name) {
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    const candidate = path.join(folder, name);
    try {
      fs.accessSync(candidate, fs.constants.X_OK);
      return candidate;
    } catch {}
  }
  return null;
}

// Why the browser cannot be driven here, or null when it can.
function missingBrowser() {
  if (!onPath("chromium")) return "chromium is not on PATH (Debian package chromium; make deps)";
  try {
    require.resolve("playwright-core");
  } catch {
    return "playwright-core is not installed (npm ci in tests/report; make deps)";
  }
  return null;
}

// The network is closed: nothing in the background may try it.
async function launchChromium() {
  const { chromium } = require("playwright-core");
  return chromium.launch({
    executablePath: onPath("chromium"),
    headless: true,
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run"],
  });
}

// A page at 1280 x 800 that notes every request it makes and every error
// it meets.
async function openPage(browser) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  const seen = { requests: [], errors: [] };
  page.on("request", (request) => seen.requests.push(request.url()));
  page.on("console", (message) => {
    if (message.type() === "error") seen.errors.push(message.text());
  });
  page.on("pageerror", (error) => seen.errors.push(String(error)));
  return { page, seen };
}

function reportUrl(dir) {
  return pathToFileURL(path.join(dir, "index.html")).href;
}

module.exports = { missingBrowser, launchChromium, openPage, reportUrl };
