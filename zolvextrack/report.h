#pragma once
// The corpus report (--report DIR): a folder that a browser opens from disk
// or from any static web server, with nothing fetched from elsewhere:
//   DIR/index.html, report.js, report.css  the page, carried by the tool
//   DIR/data.js                            the figures (report_data.h)
//   DIR/plots/0001.svg, ...                each recording's plot, copied
// DIR is made when missing; its parent must exist.

#include <string>
#include <vector>

#include "kit/output_claims.h"
#include "tables/corpus_table.h"
#include "zolvextrack/report_data.h"

namespace zolvextrack {

// A recording as the report shows it: its summary row and the paths of the
// outputs written for it, "" for one not written.
struct ReportRecording {
  tables::CorpusRow row;
  std::string plot;  // NAME.track.svg
  std::string csv;   // NAME.track.csv
  std::string json;  // NAME.track.json
  std::string marked_copy;
};

// Why no report can be written into `dir`, in one line; "" when it can.
std::string ReportDirProblem(const std::string& dir);

// The clock's time as data.js gives it: "2026-12-24T22:50:00Z".
std::string ReportTimeNow();

// The folder with every file in it written whole, none over an input or an
// output of the run (`claims`), which learns of each. False with why not,
// after the first failure.
bool WriteReport(const std::string& dir, const ReportHeading& heading,
                 const std::vector<ReportRecording>& recordings, kit::OutputClaims& claims, std::string& problem);

}  // namespace zolvextrack
