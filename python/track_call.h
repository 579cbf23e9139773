#pragma once
// One call of the module on one source: its settings as the track tool
// takes them, the track with its row of the summary table, or the marked
// copy. Each call has buffers of its own, so calls may run on any number of
// threads at once.

#include <string>

#include "analysis/file_track.h"
#include "analysis/level_statistics.h"
#include "platform/raw_file.h"
#include "python/source.h"
#include "tables/corpus_table.h"
#include "tables/track_arithmetic.h"

namespace vsa_python {

struct CallSettings {
  analysis::Threshold threshold;
  tables::TrackArithmetic arithmetic = tables::TrackArithmetic::kHardware;
  unsigned threads = 1;  // for pass 1, the caller's among them
};

// Throws std::invalid_argument in the track tool's words for a bad
// threshold or arithmetic, or for fewer than one worker. More workers than
// usable processors get the usable processors.
CallSettings ParseCallSettings(const std::string& threshold, const std::string& arithmetic,
                               long long workers);

struct TrackResult {
  analysis::FileTrack track;
  tables::CorpusRow row;
};

TrackResult TrackSource(const Source& source, const CallSettings& settings);

// The analyser's marked copy of `source` into `copy`, a file in memory
// left open; read it back by position.
void MarkSource(const Source& source, const CallSettings& settings, platform::RawFile& copy);

}  // namespace vsa_python
