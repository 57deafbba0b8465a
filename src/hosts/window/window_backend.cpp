#include "hosts/window/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/data_folder.h"
#include "hosts/common/key_mapping.h"
#include "hosts/dumps/screen_picture.h"
#include "hosts/window/frame_painter.h"
#include "hosts/window/pictures_folder.h"
#include "hosts/window/window_icon.h"
#include "hosts/window/window_layout.h"
#include "hosts/window/window_manager.h"
#include "pc/cp437.h"
#include "pc/errors.h"

#ifndef KORVANE_APP_ID
#error "KORVANE_APP_ID, the desktop entry's id, comes from packaging/CMakeLists.txt"
#endif

namespace korvane::platform {
namespace {

constexpr size_t kKeyBufferSize = 15;  // what the PC's keyboard buffer holds
constexpr int kSampleRate = 44100;
constexpr int16_t kToneAmplitude = 3000;   // a modest beep, about a tenth of full scale
constexpr double kMaxQueuedSeconds = 0.5;  // tones beyond this much backlog are dropped
constexpr double kLongestTone = 60;        // seconds; keeps a wild length from filling memory
constexpr double kTicksPerSecond = 18.2;
// An open sound device keeps a thread and the sound server busy, so it is
// closed once it has been silent this long and opened again for the next tone.
constexpr std::chrono::seconds kAudioLinger{2};
constexpr std::chrono::seconds kTitleNoteShown{2};  // how long the title says where a screenshot went
constexpr const char* kTitle = "KORVANE";

using Clock = std::chrono::steady_clock;

std::runtime_error SdlFailure(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

// The window's scale: the one asked for when it fits on the desktop, else the largest that does.
int WindowScale(int asked) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked > 0 ? asked : 1;
  const int scale = WindowScaleFor(asked, usable.w, usable.h);
  if (scale < asked)
    std::cerr << "korvane: --scale " << asked << " makes a window larger than the screen (" << usable.w << " x "
              << usable.h << "); taking --scale " << scale << ", the largest that fits\n";
  return scale;
}

// The answers of the question asked when a window with unsaved changes is closed.
enum class CloseAnswer { Save, DontSave, Cancel };

CloseAnswer AskToSave(SDL_Window* parent) {
  static constexpr SDL_MessageBoxButtonData kButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, int(CloseAnswer::Save), "Save"},
      {0, int(CloseAnswer::DontSave), "Don't save"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, int(CloseAnswer::Cancel), "Cancel"},
  };
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                               parent,
                               "Unsaved changes - KORVANE",
                               "The drawing has changes that are not saved. Save them before closing?",
                               int(std::size(kButtons)),
                               kButtons,
                               nullptr};
  int pressed = -1;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    // Nobody could be asked: the work is kept and the program goes on.
    std::cerr << "korvane: cannot ask whether to save the drawing: " << SDL_GetError() << "\n";
    return CloseAnswer::Cancel;
  }
  // The box closed without a button: as Cancel.
  return pressed == int(CloseAnswer::Save) || pressed == int(CloseAnswer::DontSave) ? CloseAnswer(pressed)
                                                                                    : CloseAnswer::Cancel;
}

// The text of a file, or nothing when it cannot be read.
std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The pictures folder of the desktop's user folders, else the data folder.
std::filesystem::path ScreenshotFolder() {
  const char* home = std::getenv("HOME");
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  const std::filesystem::path config = configHome && configHome[0] == '/' ? std::filesystem::path(configHome)
                                       : home                             ? std::filesystem::path(home) / ".config"
                                                                          : std::filesystem::path();
  const std::string userDirs = config.empty() ? std::string() : TextOf(config / "user-dirs.dirs");
  return PicturesFolder(std::getenv("XDG_PICTURES_DIR"), userDirs, home ? home : "",
                        DataFolder(std::getenv("XDG_DATA_HOME"), home));
}

// The key as the PC mapping names it. Only what SDL calls the key is looked
// up here; what it makes on the PC is decided in DecideKeyDown.
HostKeyPress Describe(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& k = event.keysym;
  HostKeyPress p;
  p.repeat = event.repeat != 0;
  p.ctrl = k.mod & KMOD_CTRL;
  p.shift = k.mod & KMOD_SHIFT;
  p.leftAlt = k.mod & KMOD_LALT;
  p.rightAlt = k.mod & KMOD_RALT;
  p.gui = k.mod & KMOD_GUI;
  p.numLock = k.mod & KMOD_NUM;
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) {
    p.key = HostKey::Letter;
    p.letter = char(k.sym);
    return p;
  }
  // Where the layout puts no Latin letter on a letter key (Cyrillic,
  // Greek...), the letter of the key's place on a US keyboard.
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z && k.sym >= 128) {
    p.key = HostKey::Letter;
    p.letter = char('a' + (k.scancode - SDL_SCANCODE_A));
    return p;
  }
  struct Name {
    SDL_Keycode sym;
    HostKey key;
    bool keypad;
  };
  static constexpr Name kNames[] = {
      {SDLK_RETURN, HostKey::Enter, false},  {SDLK_KP_ENTER, HostKey::Enter, true},
      {SDLK_ESCAPE, HostKey::Escape, false}, {SDLK_BACKSPACE, HostKey::Backspace, false},
      {SDLK_TAB, HostKey::Tab, false},       {SDLK_HOME, HostKey::Home, false},
      {SDLK_KP_7, HostKey::Home, true},      {SDLK_UP, HostKey::Up, false},
      {SDLK_KP_8, HostKey::Up, true},        {SDLK_PAGEUP, HostKey::PgUp, false},
      {SDLK_KP_9, HostKey::PgUp, true},      {SDLK_LEFT, HostKey::Left, false},
      {SDLK_KP_4, HostKey::Left, true},      {SDLK_RIGHT, HostKey::Right, false},
      {SDLK_KP_6, HostKey::Right, true},     {SDLK_END, HostKey::End, false},
      {SDLK_KP_1, HostKey::End, true},       {SDLK_DOWN, HostKey::Down, false},
      {SDLK_KP_2, HostKey::Down, true},      {SDLK_PAGEDOWN, HostKey::PgDn, false},
      {SDLK_KP_3, HostKey::PgDn, true},      {SDLK_INSERT, HostKey::Ins, false},
      {SDLK_KP_0, HostKey::Ins, true},       {SDLK_DELETE, HostKey::Del, false},
      {SDLK_KP_PERIOD, HostKey::Del, true},  {SDLK_F1, HostKey::F1, false},
      {SDLK_F2, HostKey::F2, false},         {SDLK_F3, HostKey::F3, false},
      {SDLK_F4, HostKey::F4, false},         {SDLK_F5, HostKey::F5, false},
      {SDLK_F6, HostKey::F6, false},         {SDLK_F7, HostKey::F7, false},
      {SDLK_F8, HostKey::F8, false},         {SDLK_F9, HostKey::F9, false},
      {SDLK_F10, HostKey::F10, false},       {SDLK_F11, HostKey::F11, false},
      {SDLK_F12, HostKey::F12, false},       {SDLK_PAUSE, HostKey::Pause, false},
      {SDLK_CANCEL, HostKey::Break, false},
  };
  for (const Name& n : kNames) {
    if (n.sym == k.sym) {
      p.key = n.key;
      p.keypad = n.keypad;
      break;
    }
  }
  return p;
}

// korvane-YYYYMMDD-HHMMSS.png in `folder`, with -2, -3... when taken.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "korvane-%Y%m%d-%H%M%S", &local);
  std::filesystem::path path = folder / (std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return path;
}

}  // namespace

struct WindowBackend::Impl {
  explicit Impl(const Backend& owner) : owner(owner) {}
  const Backend& owner;  // asked whether the program holds unsaved work
  WindowOptions options;
  SDL_Window* window = nullptr;
  // Where the window system gives the window a plain framebuffer, the frame
  // is painted into it directly; elsewhere a renderer shows it as a texture
  // of the 640 x 480 picture.
  bool ownPixels = false;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<uint32_t> texturePixels;

  FramePainter painter;
  std::vector<uint8_t> textFrame;  // the text screen drawn as pixels
  std::vector<SDL_Rect> changedRects;
  uint64_t shownVersion = 0;  // Display versions start at 1, so the first frame is always shown
  bool mustPresent = true;    // the window lost or changed its picture
  std::atomic<int> framesShown = 0;
  // For the window smoke test, which times the start: says on stderr when
  // the program's first screen has been shown.
  bool reportFirstFrame = SDL_getenv("KORVANE_REPORT_FIRST_FRAME") != nullptr;

  std::deque<Key> keys;
  // The text event right after a key press belongs to that key; this says it
  // is not for the program. Any other event ends it, so text that comes by
  // itself (an input method, a compose sequence) always counts.
  bool dropText = false;

  bool audioTried = false;                         // the sound subsystem was started, or found missing
  bool audioAvailable = false;                     // a sound device can be opened
  SDL_AudioDeviceID audio = 0;                     // open while tones play and a little after
  Clock::time_point audioSilentAt;                 // when the queued tones will have played
  std::optional<SDL_Rect> coveredFrom;             // full screen without a window manager: the window's place before
  std::optional<Clock::time_point> titleNoteEnds;  // the title says where a screenshot went until then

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
    // Closing the window asks first when there is unsaved work, so a close is
    // not also an end of the run; SDL_QUIT then comes only from a signal.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The window's class (X11) and app id (Wayland) are the desktop entry's
    // id, which ties the window to its launcher. SDL reads them from the environment.
    setenv("SDL_VIDEO_X11_WMCLASS", KORVANE_APP_ID, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", KORVANE_APP_ID, 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw SdlFailure("cannot open the window");
    // Without a display SDL falls back to drivers that show nothing, and a
    // window nobody can see would wait for keys for ever. One asked for by
    // name in SDL_VIDEODRIVER is taken as meant.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
      SDL_Quit();
      throw std::runtime_error(
          "no display to open the window on: start it from a desktop session (or under "
          "Xvfb), or run it with --headless");
    }

    const int scale = WindowScale(options.scale);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Full screen is reached as Alt+Enter reaches it, which knows whether a
    // window manager does it; the window is shown once it is full.
    if (options.fullscreen) flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPictureWidth * scale,
                              kPictureHeight * scale, flags);
    if (!window) throw SdlFailure("cannot open the window");
    SDL_SetWindowMinimumSize(window, kPictureWidth / 2, kPictureHeight / 2);
    SetProgramIcon(window);
    if (options.fullscreen) {
      ToggleFullScreen();
      SDL_ShowWindow(window);
    }
    // One picture of at most 640 x 480, scaled without smoothing, needs no
    // 3D engine: painted into the window system's plain framebuffer (the
    // hint keeps SDL from putting a GL texture behind it), the first frame
    // shows sooner and in a fraction of the memory that loading a GL driver
    // takes, and each frame after it costs only the rows that changed.
    // Where there is no such framebuffer, the default renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = nullptr;
    if (SDL_BYTESPERPIXEL(SDL_GetWindowPixelFormat(window)) == 4) surface = SDL_GetWindowSurface(window);
    ownPixels = surface && surface->format->BytesPerPixel == 4;
    if (ownPixels) {
      // Black until the first frame.
      SDL_FillRect(surface, nullptr, 0);
      SDL_UpdateWindowSurface(window);
    } else {
      renderer = SDL_CreateRenderer(window, -1, 0);
      if (!renderer) throw SdlFailure("cannot draw into the window");
      // Some GL drivers take a new drawable size only after a buffer swap,
      // so this black one also keeps the first frame right when the window
      // manager resizes the window as it appears.
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
    SDL_StartTextInput();
  }

  // Full screen from the window manager; where there is none, the window
  // covers the screen itself and keeps the place it came from.
  void ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Rect screen;
    if (coveredFrom) {
      SDL_SetWindowSize(window, coveredFrom->w, coveredFrom->h);
      SDL_SetWindowPosition(window, coveredFrom->x, coveredFrom->y);
      coveredFrom.reset();
    } else if (full || HasWindowManager(window)) {
      SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0) {
      SDL_Rect was;
      SDL_GetWindowPosition(window, &was.x, &was.y);
      SDL_GetWindowSize(window, &was.w, &was.h);
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
      SDL_RaiseWindow(window);
      coveredFrom = was;
    }
    WindowChanged();
  }

  // The window has another size, or may have: its pixels are made anew.
  void WindowChanged() {
    painter.Forget();
    mustPresent = true;
  }

  void PutKey(Key key) {
    if (keys.size() < kKeyBufferSize) keys.push_back(key);
  }

  // The title says it for a while, stderr too.
  void Note(const std::string& text) {
    std::cerr << "korvane: " << text << "\n";
    SDL_SetWindowTitle(window, (std::string(kTitle) + " - " + text).c_str());
    titleNoteEnds = Clock::now() + kTitleNoteShown;
  }

  void EndNoteWhenDue() {
    if (!titleNoteEnds || Clock::now() < *titleNoteEnds) return;
    SDL_SetWindowTitle(window, kTitle);
    titleNoteEnds.reset();
  }

  void TakeScreenshot(const Display& screen) {
    try {
      const std::filesystem::path folder = ScreenshotFolder();
      std::filesystem::create_directories(folder);
      const std::filesystem::path path = ScreenshotPath(folder);
      WritePng(path.string(), ScreenPicture(screen));
      Note("screenshot written to " + path.string());
    } catch (const std::exception& e) {
      Note(std::string("no screenshot: ") + e.what());
    }
  }

  // The close button, Alt+F4 or the window manager's close: at once when
  // nothing would be lost, else only after the user said what to do with
  // the changes; Cancel goes on as if nothing had happened.
  void CloseAsked() {
    if (!owner.HoldsUnsavedWork()) throw ProgramEnd{};
    const CloseAnswer answer = AskToSave(window);
    mustPresent = true;  // the box lay over the window
    switch (answer) {
      case CloseAnswer::Save: throw SaveThenEnd{};
      case CloseAnswer::DontSave: throw ProgramEnd{};
      case CloseAnswer::Cancel: break;
    }
  }

  void OnKeyDown(const SDL_KeyboardEvent& event, const Display& screen) {
    const HostKeyPress press = Describe(event);
    // Alt+F4 is the window manager's close; where none takes it, the window's own.
    if (press.key == HostKey::F4 && (press.leftAlt || press.rightAlt) && !press.repeat) {
      dropText = true;
      CloseAsked();
      return;
    }
    const KeyDecision d = DecideKeyDown(press);
    switch (d.action) {
      case KeyDecision::Action::PcKey: PutKey(d.key); break;
      case KeyDecision::Action::ToggleFullScreen: ToggleFullScreen(); break;
      case KeyDecision::Action::Screenshot: TakeScreenshot(screen); break;
      case KeyDecision::Action::None: break;
    }
    dropText = d.dropText;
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
      case SDL_QUIT:  // a signal (SIGTERM, SIGINT): the run ends as the signal asks
        throw ProgramEnd{};
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE: CloseAsked(); break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED:
            // The window system lost what it showed; the window's own pixels are still there.
            mustPresent = true;
            break;
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_RESTORED: WindowChanged(); break;
          default: break;
        }
        break;
      case SDL_RENDER_DEVICE_RESET:
        // The textures are gone with the device.
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        [[fallthrough]];
      case SDL_RENDER_TARGETS_RESET: mustPresent = true; break;
      case SDL_KEYDOWN: OnKeyDown(event.key, screen); break;
      case SDL_TEXTINPUT: OnText(event.text.text, textForLastKey); break;
      default: break;
    }
  }

  // Takes every event already waiting, so a burst of resizes is drawn once.
  void Drain(const Display& screen) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, screen);
  }

  // Paints the frame into the window's own pixels and hands the window
  // system the rectangles that changed, or all of them when it lost them.
  void PaintOwnPixels(IndexedFrame& frame) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) throw SdlFailure("lost the window's pixels");
    for (int a = 0; a < 16; ++a) {
      const uint32_t rgb = frame.colours[size_t(a)];
      frame.colours[size_t(a)] = SDL_MapRGB(surface->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb));
    }
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const std::vector<PixelRect>& rects =
        painter.Paint(frame, {static_cast<uint32_t*>(surface->pixels), surface->pitch, surface->w, surface->h});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    if (mustPresent) {
      SDL_UpdateWindowSurface(window);
      return;
    }
    changedRects.clear();
    for (const PixelRect& r : rects) changedRects.push_back({r.x, r.y, r.width, r.height});
    if (!changedRects.empty()) SDL_UpdateWindowSurfaceRects(window, changedRects.data(), int(changedRects.size()));
  }

  // Paints the frame into the 640 x 480 picture of a texture, which the
  // renderer stretches into the window. Its back buffer holds nothing
  // after a present, so the margins are cleared every frame.
  void PaintTexture(const IndexedFrame& frame) {
    if (!texture) {
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, kPictureWidth,
                                  kPictureHeight);
      if (!texture) throw SdlFailure("cannot make the screen texture");
      texturePixels.resize(size_t(kPictureWidth) * kPictureHeight);
    }
    constexpr int kPitch = kPictureWidth * int(sizeof(uint32_t));
    painter.Paint(frame, {texturePixels.data(), kPitch, kPictureWidth, kPictureHeight});
    SDL_UpdateTexture(texture, nullptr, texturePixels.data(), kPitch);
    int outWidth = 0, outHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight);
    const PictureRect picture = PictureRectFor(outWidth, outHeight);
    const SDL_Rect rect{picture.x, picture.y, picture.width, picture.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &rect);
    SDL_RenderPresent(renderer);
  }

  void PresentIfNeeded(const Display& screen) {
    if (screen.Version() == shownVersion && !mustPresent) return;
    IndexedFrame frame;
    frame.pixels = screen.Frame(textFrame, frame.width, frame.height);
    for (int a = 0; a < 16; ++a) frame.colours[size_t(a)] = screen.PaletteRgb(a);
    if (ownPixels)
      PaintOwnPixels(frame);
    else
      PaintTexture(frame);
    shownVersion = screen.Version();
    mustPresent = false;
    ++framesShown;
    if (reportFirstFrame) {
      std::cerr << "korvane: first frame shown" << std::endl;
      reportFirstFrame = false;
    }
  }

  RgbPicture Shown() {
    RgbPicture picture;
    if (ownPixels) {
      SDL_Surface* surface = SDL_GetWindowSurface(window);
      if (!surface) throw SdlFailure("lost the window's pixels");
      picture.width = surface->w, picture.height = surface->h;
      picture.pixels.resize(size_t(picture.width) * picture.height);
      for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
          Uint8 r, g, b;
          SDL_GetRGB(static_cast<const uint32_t*>(surface->pixels)[size_t(y) * (surface->pitch / 4) + x],
                     surface->format, &r, &g, &b);
          picture.pixels[size_t(y) * picture.width + x] = uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
      return picture;
    }
    SDL_GetRendererOutputSize(renderer, &picture.width, &picture.height);
    picture.pixels.resize(size_t(picture.width) * picture.height);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_XRGB8888, picture.pixels.data(), picture.width * 4) !=
        0)
      throw SdlFailure("cannot read the window's pixels");
    return picture;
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
  // The only other wake-ups close an idle sound device and end a note in the title.
  bool WaitEvent(SDL_Event& event, std::optional<Clock::time_point> deadline) {
    std::optional<Clock::duration> wait = CloseIdleAudio();
    EndNoteWhenDue();
    if (titleNoteEnds && (!deadline || *titleNoteEnds < *deadline)) deadline = titleNoteEnds;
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

WindowBackend::WindowBackend(const WindowOptions& options, std::shared_ptr<Speech> speech)
    : impl_(std::make_unique<Impl>(*this)), speech_(std::move(speech)) {
  impl_->options = options;
  impl_->Open();
}

WindowBackend::~WindowBackend() = default;

// A frame is shown only when no key waits: the keys of a burst come out one
// after the other with no frame between them, which nobody could have seen,
// and the screen after the last one is shown as the program waits again.
Key WindowBackend::NextKey(const Display& screen) {
  Impl& w = *impl_;
  w.Drain(screen);
  // Counted from the program's asking, which follows the last key at once.
  std::optional<Clock::time_point> stop;
  if (speech_) {
    speech_->Waiting(screen);
    if (speech_->HoldsPlace())
      stop =
          Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kCursorStopSeconds));
  }
  for (;;) {
    if (!w.keys.empty()) {
      Key key = w.keys.front();
      w.keys.pop_front();
      if (speech_) speech_->KeyCame(key);
      return key;
    }
    w.PresentIfNeeded(screen);
    SDL_Event event;
    if (w.WaitEvent(event, stop)) {
      w.Handle(event, screen);
      w.Drain(screen);
    } else if (stop && Clock::now() >= *stop) {
      speech_->CursorStopped();
      stop.reset();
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
  if (speech_) speech_->Waiting(screen);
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

int WindowBackend::FramesShown() const { return impl_->framesShown; }

RgbPicture WindowBackend::Shown() const { return impl_->Shown(); }

double WindowBackend::SecondsSinceMidnight() {
  using namespace std::chrono;
  int64_t micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  std::time_t seconds = std::time_t(micros / 1000000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + double(micros % 1000000) / 1e6;
}

}  // namespace korvane::platform
