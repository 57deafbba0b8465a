#include "hosts/common/speech.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "hosts/common/host.h"

namespace korvane::platform {
namespace {

// --speak-log: each text on a line of its own, UTF-8, written at once, so
// that a run cut short keeps what was said. A log that cannot be written
// (a full disk) is said once on stderr; the run goes on without it.
class SpeechLog : public Voice {
 public:
  explicit SpeechLog(std::string path) : path_(std::move(path)), file_(std::fopen(path_.c_str(), "w")) {
    if (!file_) throw OptionsError("cannot write the speech log " + path_);
  }
  ~SpeechLog() override { std::fclose(file_); }
  SpeechLog(const SpeechLog&) = delete;
  SpeechLog& operator=(const SpeechLog&) = delete;

  void Say(const std::vector<std::string>& texts, bool) override {
    if (failed_) return;
    for (const std::string& text : texts) std::fprintf(file_, "%s\n", text.c_str());
    if (std::fflush(file_) != 0 || std::ferror(file_)) {
      failed_ = true;
      std::cerr << "korvane: cannot write the speech log " << path_ << ": " << std::strerror(errno)
                << "; nothing more is written to it\n";
    }
  }

 private:
  std::string path_;
  std::FILE* file_;
  bool failed_ = false;
};

}  // namespace

void Speech::Say(const std::vector<std::string>& texts, bool whole) {
  if (texts.empty()) return;
  for (const auto& voice : voices_) voice->Say(texts, whole);
}

void Speech::Waiting(const Display& screen) {
  Reading reading = reader_.Read(screen);
  Say(reading.said, false);
  if (reading.atStop) held_ = std::move(reading.atStop);
}

void Speech::CursorStopped() {
  if (!held_) return;
  Say({*held_}, true);
  held_.reset();
}

std::unique_ptr<Speech> MakeSpeech(const HostOptions& options) {
  std::vector<std::unique_ptr<Voice>> voices;
  if (!options.speakLog.empty()) voices.push_back(std::make_unique<SpeechLog>(options.speakLog));
  if (options.speak) voices.push_back(OpenSpeechDispatcher());
  if (voices.empty()) return nullptr;
  return std::make_unique<Speech>(std::move(voices));
}

}  // namespace korvane::platform
