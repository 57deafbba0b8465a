// --speak: the texts said through speech-dispatcher, the speech server of
// the Linux desktop's screen readers. Built where its library was found.
#include "hosts/common/host.h"
#include "hosts/common/speech.h"

#ifdef KORVANE_SPEECH_DISPATCHER
#include <libspeechd.h>

#include <cstdlib>
#endif

namespace korvane::platform {

#ifdef KORVANE_SPEECH_DISPATCHER
namespace {

class SpeechDispatcherVoice : public Voice {
 public:
  explicit SpeechDispatcherVoice(SPDConnection* connection) : connection_(connection) {}
  ~SpeechDispatcherVoice() override { spd_close(connection_); }
  SpeechDispatcherVoice(const SpeechDispatcherVoice&) = delete;
  SpeechDispatcherVoice& operator=(const SpeechDispatcherVoice&) = delete;

  // One utterance a moment, of the priority a screen reader's text has,
  // which the next one cuts short; a place said whole is a message, which is not.
  void Say(const std::vector<std::string>& texts, bool whole) override {
    std::string utterance;
    for (const std::string& text : texts) utterance += (utterance.empty() ? "" : ". ") + text;
    spd_say(connection_, whole ? SPD_MESSAGE : SPD_TEXT, utterance.c_str());
  }

 private:
  SPDConnection* connection_;
};

}  // namespace

std::unique_ptr<Voice> OpenSpeechDispatcher() {
  char* error = nullptr;
  SPDConnection* connection = spd_open2("korvane", "screen", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (!connection) {
    const std::string why = error ? error : "no answer";
    std::free(error);
    throw OptionsError("--speak: speech-dispatcher cannot be reached (" + why + ")");
  }
  return std::make_unique<SpeechDispatcherVoice>(connection);
}
#else
std::unique_ptr<Voice> OpenSpeechDispatcher() {
  throw OptionsError("--speak is not available: this KORVANE was built without speech-dispatcher");
}
#endif

}  // namespace korvane::platform
