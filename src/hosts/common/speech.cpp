#include "hosts/common/speech.h"

#include <cstdio>

#include "hosts/common/host.h"

namespace korvane::platform {
namespace {

// --speak-log: each text on a line of its own, UTF-8, written at once, so
// that a run cut short keeps what was said.
class SpeechLog : public Voice {
 public:
  explicit SpeechLog(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) throw OptionsError("cannot write the speech log " + path);
  }
  ~SpeechLog() override { std::fclose(file_); }
  SpeechLog(const SpeechLog&) = delete;
  SpeechLog& operator=(const SpeechLog&) = delete;

  void Say(const std::vector<std::string>& texts, bool) override {
    for (const std::string& text : texts) std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
  }

 private:
  std::FILE* file_;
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
