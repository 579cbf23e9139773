// The report page with many recordings in headless Chromium: the time from
// navigation start to the table shown, and from a sort click to the rows
// redrawn (the slowest column, best of three runs each), one line per figure:
//   node report_bench.js DIR [SCREENSHOT.png]
// prints "shown_ms N", "sort_ms N" and "rows N".
"use strict";
const { missingBrowser, launchChromium, openPage, reportUrl } =
  require("../../tests/report/browser_support.js");

async function main() {
  const [dir, screenshot] = process.argv.slice(2);
  const missing = missingBrowser();
  if (missing) throw new Error(missing);
  const browser = await launchChromium();
  try {
    let shown = Infinity, rows = 0;
    const sorts = [];
    for (let run = 0; run < 3; run++) {
      const { page, seen } = await openPage(browser);
      await page.goto(reportUrl(dir));
      await page.waitForSelector("body[data-ready]");
      if (seen.errors.length) throw new Error(seen.errors.join("\n"));
      shown = Math.min(shown, await page.evaluate(() => performance.getEntriesByName("report-shown")[0].startTime));
      rows = await page.evaluate(() => window.VSA_REPORT.rows.length);
      if (screenshot && run === 0) await page.screenshot({ path: screenshot });
      // Each column in turn; the clock stops once the redrawn rows are painted.
      const columns = await page.locator("#corpus-head th").count();
      for (let column = 1; column < columns; column++) {
        const took = await page.evaluate(async (k) => {
          const button = document.querySelectorAll("#corpus-head th button")[k];
          const start = performance.now();
          button.click();
          await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
          return performance.now() - start;
        }, column);
        sorts[column] = Math.min(sorts[column] ?? Infinity, took);
      }
      await page.close();
    }
    // The slowest column's best time counts.
    const sort = Math.max(...sorts.filter((t) => t !== undefined));
    console.log(`shown_ms ${shown.toFixed(1)}\nsort_ms ${sort.toFixed(1)}\nrows ${rows}`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`report_bench: ${error.message}`);
  process.exit(1);
});
