/*
 * Carries out one job and leaves its outcome as text in the job. RunPrepJob resets the results,
 * answers a refused job at once and hands the rest to Convert, which opens the source and picks a
 * writer by the output name. Both writers go through ConvertInto, so settings and progress work
 * alike for a file and for standard output. A failure travels back as false with a reason, which
 * Convert turns into the job's error line; exceptions are turned into one in RunPrepJob.
 */
#include "zolvexprep/prep_job.h"

#include <exception>
#include <new>

#include "kit/display_name.h"
#include "platform/folders.h"
#include "platform/standard_streams.h"
#include "platform/whole_file.h"
#include "recording/sound_source.h"
#include "zolvexprep/prep_run.h"

namespace zolvexprep {
namespace {

std::string Line(const std::string& file, const std::string& what) {
  return "zolvexprep: " + kit::DisplayName(ShownName(file)) + ": " + what + "\n";
}

bool OpenSource(const std::string& file, recording::SoundSource& source, std::string& reason) {
  if (file != kit::kStandardInput) return source.Open(file, reason);
  platform::RawFile spool;
  if (!platform::SpoolStandardInput(spool, reason)) {
    reason = "cannot read standard input: " + reason;
    return false;
  }
  // The spool is a local of this function, so it is moved into the source, which still reads from
  // it after the return.
  return source.OpenFile(std::move(spool), reason);
}

// The conversion into an open file; the job's settings tell the progress.
struct Context {
  const PrepOptions& options;
  const TellShare& tell_share;
};

bool ConvertInto(PrepJob& job, const Context& context, recording::SoundSource& source, platform::RawFile& file,
                 const std::string& shown, recording::Conversion& conversion, std::string& reason) {
  // A copy, because the options are shared by all jobs, while decode_ahead and on_block belong to
  // this one.
  recording::ConversionSettings settings = context.options.settings;
  settings.decode_ahead = job.decode_ahead;
  const int64_t declared = source.declared_frames();
  // Without a declared length there is nothing to divide by, so no share is told. With 44100
  // frames declared, a call with 11025 tells 0.25.
  if (declared > 0)
    settings.on_block = [&job, &context, declared](uint64_t frames) {
      context.tell_share(job.index, static_cast<double>(frames) / static_cast<double>(declared));
    };
  recording::FileSink sink(file, shown);
  return recording::ConvertSource(source, settings, sink, conversion, reason);
}

// Standard output cannot go back to put the header in front: the file is
// made in a temporary file first and then copied out whole.
bool ConvertToStandardOutput(PrepJob& job, const Context& context, recording::SoundSource& source,
                             recording::Conversion& conversion, std::string& reason) {
  platform::RawFile temporary;
  uint64_t size = 0;
  if (!temporary.CreateTemporary()) {
    reason = "cannot make a temporary file: " + temporary.ErrorText();
    return false;
  }
  if (!ConvertInto(job, context, source, temporary, "a temporary file", conversion, reason)) return false;
  // When Size is what fails, reason may still be empty, and the text then comes from the file
  // itself.
  if (!temporary.Size(size) || !platform::CopyToStandardOutput(temporary, size, reason)) {
    reason = "cannot write standard output: " + (reason.empty() ? temporary.ErrorText() : reason);
    return false;
  }
  return true;
}

bool ConvertToFile(PrepJob& job, const Context& context, recording::SoundSource& source,
                   recording::Conversion& conversion, std::string& reason) {
  if (!job.folder.empty() && !platform::MakeFolders(job.folder, reason)) {
    reason = "cannot make the folder " + kit::DisplayName(job.folder) + ": " + reason;
    return false;
  }
  platform::WholeFile output;
  if (!output.Create(job.output)) {
    reason = "cannot write " + kit::DisplayName(job.output) + ": " + output.Reason();
    return false;
  }
  // A failed conversion returns here and so never reaches Commit.
  if (!ConvertInto(job, context, source, output.File(), kit::DisplayName(job.output), conversion, reason)) return false;
  if (output.Commit()) return true;
  reason = "cannot write " + kit::DisplayName(job.output) + ": " + output.Reason();
  return false;
}

void Convert(PrepJob& job, const Context& context) {
  const PrepOptions& options = context.options;
  recording::SoundSource source;
  recording::Conversion conversion;
  std::string reason;
  // The && keeps a source that did not open from reaching a writer, so no output is begun for it.
  const bool converted =
      OpenSource(job.file, source, reason) &&
      (job.output == kit::kStandardInput ? ConvertToStandardOutput(job, context, source, conversion, reason)
                                         : ConvertToFile(job, context, source, conversion, reason));
  if (!converted) {
    job.err = Line(job.file, reason);
    return;
  }
  // With the recording itself on standard output, the summary goes to err to stay out of the
  // sample data.
  const std::string summary = options.quiet ? "" : PrepSummary(job.file, job.output, conversion) + "\n";
  (job.output == kit::kStandardInput ? job.err : job.out) = summary;
  // The output is already written and its summary set, so this line is appended, not assigned: err
  // may hold the summary. Leaving done false makes the run count the FILE as failed.
  if (!conversion.cut_short.empty()) {
    job.err += Line(job.file, conversion.cut_short);
    return;
  }
  job.done = true;
}

}  // namespace

void RunPrepJob(PrepJob& job, const PrepOptions& options, const TellShare& tell_share) {
  // Starting from empty lines and done false means that each early return or exception below
  // counts as a failure.
  job.out.clear();
  job.err.clear();
  job.done = false;
  if (!job.refusal.empty()) {
    job.err = Line(job.file, job.refusal);
    return;
  }
  try {
    Convert(job, Context{options, tell_share});
  } catch (const std::bad_alloc&) {
    // bad_alloc is itself a std::exception, so its handler has to stand first to give this
    // wording.
    job.err = Line(job.file, "not enough memory to convert it");
  } catch (const std::exception& failure) {
    job.err = Line(job.file, std::string("cannot convert: ") + failure.what());
  }
}

}  // namespace zolvexprep
