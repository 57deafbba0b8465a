#include "platform/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <deque>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/errors.h"
#include "platform/png_file.h"

namespace korvane::platform {
namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;  // the 4:3 shape every mode is shown in
constexpr size_t kKeyBufferSize = 15;                     // what the PC's keyboard buffer holds
constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 3000;     // a modest beep, about a tenth of full scale
constexpr double kMaxQueuedSeconds = 0.5;    // tones beyond this much backlog are dropped
constexpr double kLongestTone = 60;          // seconds; keeps a wild length from filling memory
constexpr double kTicksPerSecond = 18.2;
// An open sound device keeps a thread and the sound server busy, so it is
// closed once it has been silent this long and opened again for the next tone.
constexpr std::chrono::seconds kAudioLinger{2};

using Clock = std::chrono::steady_clock;

std::runtime_error SdlFailure(const std::string& what) {
  return std::runtime_error("korvane: " + what + ": " + SDL_GetError());
}

// The 4:3 rectangle the frame is stretched into, centred in the drawable
// area: a whole multiple of 640 x 480 when one fits, else as large as fits.
SDL_Rect PictureRect(int outWidth, int outHeight) {
  int w, h;
  int k = std::min(outWidth / kPictureWidth, outHeight / kPictureHeight);
  if (k >= 1) {
    w = kPictureWidth * k;
    h = kPictureHeight * k;
  } else if (outWidth * 3 <= outHeight * 4) {
    w = outWidth;
    h = outWidth * 3 / 4;
  } else {
    h = outHeight;
    w = outHeight * 4 / 3;
  }
  return SDL_Rect{(outWidth - w) / 2, (outHeight - h) / 2, w, h};
}

// The window's scale when none was asked for: the largest that leaves room
// for the desktop's panels and the window frame.
int DesktopScale() {
  constexpr int kFrameWidth = 32, kFrameHeight = 64;  // title bar and borders, roughly
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  int k = std::min((usable.w - kFrameWidth) / kPictureWidth, (usable.h - kFrameHeight) / kPictureHeight);
  return std::max(k, 1);
}

// The PC key of a non-printing key, or nothing. Printing keys arrive as text.
std::optional<Key> MapKeyDown(const SDL_Keysym& keysym) {
  const SDL_Keycode sym = keysym.sym;
  const bool ctrl = keysym.mod & KMOD_CTRL, shift = keysym.mod & KMOD_SHIFT;
  const bool numLock = keysym.mod & KMOD_NUM;

  if (sym == SDLK_CANCEL || (ctrl && sym == SDLK_PAUSE)) return Key::CtrlBreak();
  if (ctrl) {
    // The letter the layout puts on the key; where that is no Latin letter
    // (Cyrillic, Greek...), the letter of the key's place on a US keyboard.
    char letter = 0;
    if (sym >= SDLK_a && sym <= SDLK_z) {
      letter = char(sym);
    } else if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z && sym >= 128) {
      letter = char('a' + (keysym.scancode - SDL_SCANCODE_A));
    }
    if (letter) return letter == 'c' ? Key::CtrlC() : Key::Char(uint8_t(letter & 31));
  }

  // The keypad moves the cursor only while NumLock is off; with it on, its digits come as text.
  struct Move {
    SDL_Keycode key, keypad;
    uint8_t scan, ctrlScan;  // ctrlScan 0: the PC's buffer has no code for it with Ctrl
  };
  static constexpr Move kMoves[] = {
      {SDLK_HOME, SDLK_KP_7, scan::Home, 119}, {SDLK_UP, SDLK_KP_8, scan::Up, 0},
      {SDLK_PAGEUP, SDLK_KP_9, scan::PgUp, 132}, {SDLK_LEFT, SDLK_KP_4, scan::Left, 115},
      {SDLK_RIGHT, SDLK_KP_6, scan::Right, 116}, {SDLK_END, SDLK_KP_1, scan::End, 117},
      {SDLK_DOWN, SDLK_KP_2, scan::Down, 0},     {SDLK_PAGEDOWN, SDLK_KP_3, scan::PgDn, 118},
      {SDLK_INSERT, SDLK_KP_0, scan::Ins, 0},    {SDLK_DELETE, SDLK_KP_PERIOD, scan::Del, 0},
  };
  for (const Move& m : kMoves) {
    if (sym == m.key || (sym == m.keypad && !numLock)) {
      if (!ctrl) return Key::Extended(m.scan);
      if (m.ctrlScan) return Key::Extended(m.ctrlScan);
      return std::nullopt;
    }
  }

  // F1..F10 are 59..68; with Shift 84..93, with Ctrl 94..103, as a PC reports them.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    uint8_t n = uint8_t(sym - SDLK_F1);
    return Key::Extended(uint8_t((ctrl ? 94 : shift ? 84 : scan::F1) + n));
  }

  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Char(ctrl ? 10 : ascii::Enter);
    case SDLK_ESCAPE:
      return Key::Char(ascii::Esc);
    case SDLK_BACKSPACE:
      return Key::Char(ctrl ? 127 : ascii::Backspace);
    case SDLK_TAB:
      if (ctrl) return std::nullopt;
      return shift ? Key::Extended(15) : Key::Char(ascii::Tab);
    default:
      return std::nullopt;
  }
}

// korvane-YYYYMMDD-HHMMSS.png in the current folder, with -2, -3... when taken.
std::filesystem::path ScreenshotPath() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "korvane-%Y%m%d-%H%M%S", &local);
  std::filesystem::path folder = std::filesystem::current_path();
  std::filesystem::path path = folder / (std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return path;
}

}  // namespace

struct WindowBackend::Impl {
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0, textureHeight = 0;

  std::vector<uint32_t> frame;
  int frameWidth = 0, frameHeight = 0;
  uint64_t shownVersion = 0;  // Display versions start at 1, so the first frame is always shown
  bool frameUploaded = false;  // the texture holds the current frame
  bool mustPresent = true;     // the window lost or changed its picture

  std::deque<Key> keys;
  // The text event right after a key press belongs to that key; this says it
  // is not for the program. Any other event ends it, so text that comes by
  // itself (an input method, a compose sequence) always counts.
  bool dropText = false;

  bool audioTried = false;      // the sound subsystem was started, or found missing
  bool audioAvailable = false;  // a sound device can be opened
  SDL_AudioDeviceID audio = 0;  // open while tones play and a little after
  Clock::time_point audioSilentAt;  // when the queued tones will have played

  ~Impl() {
    if (audio) SDL_CloseAudioDevice(audio);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) {
      SDL_StopTextInput();
      SDL_DestroyWindow(window);
    }
    SDL_Quit();
  }

  void Open() {
    // Hints apply to what is made after them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // A program waiting in a menu should let the screen saver come and the compositor run.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("cannot open the window");

    int scale = options.scale > 0 ? options.scale : DesktopScale();
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window = SDL_CreateWindow("KORVANE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              kPictureWidth * scale, kPictureHeight * scale, flags);
    if (!window) throw SdlFailure("cannot open the window");
    SDL_SetWindowMinimumSize(window, kPictureWidth / 2, kPictureHeight / 2);
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) throw SdlFailure("cannot draw into the window");
    // Black until the first frame. Some GL drivers take a new drawable size
    // only after a buffer swap, so this swap also keeps the first frame right
    // when the window manager resizes the window as it appears.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_StartTextInput();
  }

  void ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    mustPresent = true;
  }

  void PutKey(Key key) {
    if (keys.size() < kKeyBufferSize) keys.push_back(key);
  }

  void TakeScreenshot(const Display& screen) {
    RgbPicture picture;
    screen.Render(picture.pixels, picture.width, picture.height);
    try {
      std::filesystem::path path = ScreenshotPath();
      WritePng(path.string(), picture);
      std::cerr << "korvane: screenshot written to " << path.string() << "\n";
    } catch (const std::exception& e) {
      std::cerr << "korvane: no screenshot: " << e.what() << "\n";
    }
  }

  void OnKeyDown(const SDL_KeyboardEvent& event, const Display& screen) {
    const SDL_Keysym& k = event.keysym;
    if ((k.mod & KMOD_ALT) && (k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER)) {
      if (!event.repeat) ToggleFullScreen();
      return;
    }
    // Left Alt and the GUI keys make no PC key. Right Alt alone is AltGr on
    // many layouts, so the characters it types still count.
    if (k.mod & (KMOD_LALT | KMOD_GUI)) {
      dropText = true;
      return;
    }
    if (k.mod & KMOD_RALT) return;
    if (k.sym == SDLK_F12) {
      if (!event.repeat) TakeScreenshot(screen);
      return;
    }
    std::optional<Key> key = MapKeyDown(k);
    if (key) PutKey(*key);
    // A key taken here must not come again as text (a keypad key whose layout
    // types a character whatever NumLock says), and with Ctrl a PC key is a
    // control code or nothing, never the letter as well.
    dropText = key || (k.mod & KMOD_CTRL);
  }

  void OnText(const char* utf8, bool forLastKey) {
    if (forLastKey) return;
    std::string_view text(utf8);
    while (!text.empty()) {
      Utf8Char c = DecodeUtf8(text);
      if (c.length == 0) break;
      text.remove_prefix(c.length);
      if (std::optional<uint8_t> code = UnicodeToCp437(c.ch); code && *code >= 32) PutKey(Key::Char(*code));
    }
  }

  void Handle(const SDL_Event& event, const Display& screen) {
    const bool textForLastKey = dropText;
    dropText = false;
    switch (event.type) {
      case SDL_QUIT:
        throw ProgramEnd{};
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            throw ProgramEnd{};
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED:
            mustPresent = true;
            break;
          default:
            break;
        }
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The textures are gone with the device.
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        [[fallthrough]];
      case SDL_RENDER_TARGETS_RESET:
        frameUploaded = false;
        mustPresent = true;
        break;
      case SDL_KEYDOWN:
        OnKeyDown(event.key, screen);
        break;
      case SDL_TEXTINPUT:
        OnText(event.text.text, textForLastKey);
        break;
      default:
        break;
    }
  }

  // Takes every event already waiting, so a burst of resizes is drawn once.
  void Drain(const Display& screen) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, screen);
  }

  void UploadFrame() {
    if (!texture || textureWidth != frameWidth || textureHeight != frameHeight) {
      if (texture) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  frameWidth, frameHeight);
      if (!texture) throw SdlFailure("cannot make the screen texture");
      textureWidth = frameWidth;
      textureHeight = frameHeight;
    }
    SDL_UpdateTexture(texture, nullptr, frame.data(), frameWidth * int(sizeof(uint32_t)));
    frameUploaded = true;
  }

  void PresentIfNeeded(const Display& screen) {
    bool changed = screen.Version() != shownVersion;
    if (!changed && !mustPresent) return;
    if (changed) {
      screen.Render(frame, frameWidth, frameHeight);
      shownVersion = screen.Version();
      frameUploaded = false;
    }
    if (!frameUploaded) UploadFrame();

    int outWidth = 0, outHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight);
    SDL_Rect rect = PictureRect(outWidth, outHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderPresent(renderer);
    mustPresent = false;
  }

  // No sound device is no error: the tones are simply silent.
  bool OpenAudio() {
    if (!audioTried) {
      audioTried = true;
      audioAvailable = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (audio || !audioAvailable) return audio != 0;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!audio) {
      audioAvailable = false;
      return false;
    }
    SDL_PauseAudioDevice(audio, 0);
    return true;
  }

  // Closes the sound device once it has been silent for a while; returns how
  // long until then, or nothing when no device is open.
  std::optional<Clock::duration> CloseIdleAudio() {
    if (!audio) return std::nullopt;
    Clock::duration left = audioSilentAt + kAudioLinger - Clock::now();
    if (left > Clock::duration::zero()) return left;
    SDL_CloseAudioDevice(audio);
    audio = 0;
    return std::nullopt;
  }

  // Waits for the next event, at most until `deadline`; false when none came.
  // The only other wake-up is the one that closes an idle sound device.
  bool WaitEvent(SDL_Event& event, std::optional<Clock::time_point> deadline) {
    std::optional<Clock::duration> wait = CloseIdleAudio();
    if (deadline) {
      Clock::duration left = *deadline - Clock::now();
      if (!wait || left < *wait) wait = left;
    }
    if (!wait) {
      if (!SDL_WaitEvent(&event)) throw SdlFailure("lost the window's events");
      return true;
    }
    auto ms = std::chrono::ceil<std::chrono::milliseconds>(*wait).count();
    return SDL_WaitEventTimeout(&event, int(std::clamp<int64_t>(ms, 1, INT32_MAX))) != 0;
  }

  void Tone(double hertz, double ticks) {
    if (!options.sound || !OpenAudio()) return;
    if (!(ticks > 0)) {  // as on the PC, a zero length stops what sounds
      SDL_ClearQueuedAudio(audio);
      return;
    }
    // Tones queue behind each other; a held key must not pile up seconds of them.
    if (SDL_GetQueuedAudioSize(audio) > kMaxQueuedSeconds * kSampleRate * sizeof(int16_t)) return;

    double seconds = std::min(ticks / kTicksPerSecond, kLongestTone);
    size_t count = size_t(std::lround(seconds * kSampleRate));
    std::vector<int16_t> samples(count, 0);
    // Above half the sample rate a square wave cannot be made: that tone is silent.
    if (hertz > 0 && hertz < kSampleRate / 2.0) {
      double halfPeriod = kSampleRate / hertz / 2;
      for (size_t i = 0; i < count; ++i) {
        samples[i] = (int64_t(double(i) / halfPeriod) % 2) ? -kToneAmplitude : kToneAmplitude;
      }
    }
    SDL_QueueAudio(audio, samples.data(), Uint32(samples.size() * sizeof(int16_t)));
    audioSilentAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                       double(SDL_GetQueuedAudioSize(audio)) / sizeof(int16_t) / kSampleRate));
  }
};

WindowBackend::WindowBackend(const WindowOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->options = options;
  impl_->Open();
}

WindowBackend::~WindowBackend() = default;

Key WindowBackend::NextKey(const Display& screen) {
  Impl& w = *impl_;
  w.Drain(screen);
  for (;;) {
    w.PresentIfNeeded(screen);
    if (!w.keys.empty()) {
      Key key = w.keys.front();
      w.keys.pop_front();
      return key;
    }
    SDL_Event event;
    if (w.WaitEvent(event, std::nullopt)) {
      w.Handle(event, screen);
      w.Drain(screen);
    }
  }
}

void WindowBackend::Pause(double seconds, const Display& screen) {
  Impl& w = *impl_;
  constexpr double kLongest = 366 * 86400.0;  // keeps the deadline arithmetic in range
  const Clock::time_point end =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(seconds > 0 ? std::min(seconds, kLongest) : 0.0));
  w.Drain(screen);
  for (;;) {
    w.PresentIfNeeded(screen);
    if (Clock::now() >= end) return;
    SDL_Event event;
    if (w.WaitEvent(event, end)) {
      w.Handle(event, screen);
      w.Drain(screen);
    }
  }
}

void WindowBackend::Tone(double hertz, double ticks) { impl_->Tone(hertz, ticks); }

double WindowBackend::SecondsSinceMidnight() {
  using namespace std::chrono;
  int64_t micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  std::time_t seconds = std::time_t(micros / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(micros % 1000000) / 1e6;
}

}  // namespace korvane::platform
