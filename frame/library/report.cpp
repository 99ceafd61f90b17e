// Printed output: reportOutput() builds report lines from the programs' calls
// and hands each finished line to the chosen device - the spool file on disk, a
// print job for the printer, or the full-screen viewer (viewer.cpp) - or to a
// test's capture.
// A form feed is a line of its own holding character 12. Device failures only
// set ctx.printFailed; the report programs see it and stop.
#include "frame/library/report.h"

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "frame/library/library.h"
#include "frame/library/printcommand.h"

namespace keda {

namespace {

constexpr std::string_view kFormFeed = "\f";
constexpr std::string_view kEndHeading = "END HEADING";

std::string directoryOf(const Library& lib) {
  std::string dir = lib.dataDir;
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

void failPrint(Library& lib) { lib.ctx.printFailed = kTrue; }

// ---- Disk: the spool file ---------------------------------------------------

void appendToSpool(Library& lib, const std::string& line) {
  SpoolFile& spool = lib.report.spool;
  if (spool.failed) return failPrint(lib);
  if (!spool.file) {
    std::string path = directoryOf(lib) + std::string(kSpoolFileName);
    spool.file.reset(std::fopen(path.c_str(), "ab"));
    if (!spool.file) {
      spool.failed = true;
      return failPrint(lib);
    }
  }
  std::FILE* file = spool.file.get();
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() ||
      std::fputc('\n', file) == EOF) {
    spool.failed = true;
    failPrint(lib);
  }
}

// The report is on the disk before the channel counts as closed: a program
// may then take it as kept (the transaction log marks what it printed).
void closeSpool(Library& lib) {
  SpoolFile& spool = lib.report.spool;
  if (!spool.file) return;
  std::FILE* file = spool.file.release();
  bool ok = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
  ok = std::fclose(file) == 0 && ok;
  if (!ok) failPrint(lib);
}

// ---- Printer: one job per report --------------------------------------------

// The printer's bytes: the set-up string, then each line ended by CR LF; a form
// feed stands alone, so the next page starts at its first line.
std::string jobText(const ChainContext& ctx, const std::vector<std::string>& job) {
  std::string text = ctx.printerSetupText;
  for (const auto& line : job) {
    text += line;
    if (line != kFormFeed) text += "\r\n";
  }
  return text;
}

// The number after the highest JOBnnnn.PRN already in the folder.
int nextJobNumber(const std::filesystem::path& folder) {
  int highest = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() < 8 || name.compare(0, 3, "JOB") != 0 ||
        name.compare(name.size() - 4, 4, ".PRN") != 0)
      continue;
    std::string digits = name.substr(3, name.size() - 7);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (digits.empty() || digits.size() > 8 || !std::all_of(digits.begin(), digits.end(), isDigit))
      continue;
    highest = std::max(highest, std::stoi(digits));
  }
  return highest + 1;
}

// Writes the job as the next numbered file of PRINTS/; answers the file's name
// there, or an empty text when it could not be written.
std::string writeNumberedJob(Library& lib, const std::string& text) {
  std::filesystem::path folder = directoryOf(lib) + "PRINTS";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return "";
  for (int number = nextJobNumber(folder), tries = 0; tries < 100; ++number, ++tries) {
    char name[32];
    std::snprintf(name, sizeof name, "JOB%04d.PRN", number);
    std::string path = (folder / name).string();
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (!file) {
      if (errno == EEXIST) continue;
      return "";
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written ? name : "";
  }
  return "";
}

// Why the printer command did not take the job, for the message that says
// where the job is kept.
std::string notTaken(PrinterRun run, int timeLimitSeconds) {
  switch (run) {
    case PrinterRun::TimedOut:
      return "The printer timed out after " + std::to_string(timeLimitSeconds) +
             (timeLimitSeconds == 1 ? " second" : " seconds");
    case PrinterRun::GivenUp: return "Printing was given up";
    default: return "The printer command failed";
  }
}

// A job the printer command did not take (it failed, ran out of time or was
// given up) is not lost: it waits in PRINTS/ like a job printed without a
// command, to be printed again from there.
void deliverJob(Library& lib) {
  auto& ctx = lib.ctx;
  if (lib.report.job.empty()) return;
  std::string text = jobText(ctx, lib.report.job);
  if (!ctx.printerCommand.empty()) {
    const PrinterRun run = runPrinterCommand(lib, ctx.printerCommand, text, ctx.printerTimeLimit);
    if (run == PrinterRun::Taken) return;
    failPrint(lib);
    const std::string why = notTaken(run, ctx.printerTimeLimit);
    std::string kept = writeNumberedJob(lib, text);
    showMessage(lib, kept.empty() ? why + " and the job could not be kept"
                                  : why + ": the job is kept as PRINTS/" + kept);
    refreshScreen(lib);
  } else if (writeNumberedJob(lib, text).empty()) {
    failPrint(lib);
  }
}

// ---- Routing ----------------------------------------------------------------

void finishLine(Library& lib, const std::string& line) {
  // A report that looks for Esc between lines is working, not waiting.
  if (lib.keys) lib.keys->noteProgress();
  if (lib.report.capture) {
    lib.report.capture->lines.push_back(line);
    return;
  }
  const std::string& device = lib.ctx.outputDevice;
  if (device == "Disk") {
    appendToSpool(lib, line);
  } else if (device == "Printer") {
    lib.report.job.push_back(line);
  } else if (device == "Display") {
    if (line == kFormFeed)
      lib.report.viewer.startPage();
    else
      lib.report.viewer.addLine(lib, line);
  } else {
    failPrint(lib);
  }
}

// The lines since the last form feed are the page heading; the viewer keeps
// them to head each further screen of the page.
void markHeading(Library& lib) {
  auto& r = lib.report;
  if (r.capture) {
    ++r.capture->headingMarks;
    return;
  }
  if (lib.ctx.outputDevice == "Display") r.viewer.markHeading();
}

std::string takePendingLine(ReportOutput& r) {
  std::string line = std::move(r.pendingLine);
  r.pendingLine.clear();
  return line;
}

}  // namespace

std::string ReportCapture::text() const {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) out += '\n';
    out += lines[i];
  }
  return out;
}

namespace {

// A page the program started by counting its lines afresh, with no form feed:
// the viewer shows it as a page of its own, under its own heading. The other
// devices have only the lines the program printed.
void notePageStart(Library& lib) {
  auto& r = lib.report;
  const bool counted = lib.ctx.printedLines < r.linesCounted;
  if (counted && !r.capture && lib.ctx.outputDevice == "Display") r.viewer.startPage();
}

// The line the call makes, or the open line it adds to.
void outputText(Library& lib, std::string_view text, int control) {
  auto& ctx = lib.ctx;
  auto& r = lib.report;
  if (control == 0) {
    if (text == kEndHeading)
      markHeading(lib);
    else
      r.pendingLine += text;
    return;
  }
  if (control > 0) {
    std::string line = takePendingLine(r);
    size_t width = static_cast<size_t>(control);
    if (text.size() < width) line.append((width - text.size()) / 2, ' ');
    line += text;
    finishLine(lib, line);
    ctx.printedLines += 1;
    return;
  }
  long advance = -static_cast<long>(control);
  if (text == kFormFeed) {
    if (!r.pendingLine.empty()) finishLine(lib, takePendingLine(r));
    finishLine(lib, std::string(kFormFeed));
  } else {
    finishLine(lib, takePendingLine(r) + std::string(text));
  }
  for (long i = 1; i < advance; ++i) finishLine(lib, "");
  ctx.printedLines += static_cast<int>(advance);
}

}  // namespace

// printedLines grows by the lines the control ends, a form feed included: the
// programs set it to 0 themselves when they start the new page.
void reportOutput(Library& lib, std::string_view text, int control) {
  lib.ctx.outputChannelOpen = kTrue;
  notePageStart(lib);
  outputText(lib, text, control);
  lib.report.linesCounted = lib.ctx.printedLines;
}

void closeOutputChannel(Library& lib) {
  auto& r = lib.report;
  if (!r.pendingLine.empty()) finishLine(lib, takePendingLine(r));
  if (!r.capture) {
    closeSpool(lib);
    deliverJob(lib);
    r.viewer.close(lib);
  }
  ReportCapture* capture = r.capture;
  r = ReportOutput{};
  r.capture = capture;
  lib.ctx.outputChannelOpen = kFalse;
}

}  // namespace keda
