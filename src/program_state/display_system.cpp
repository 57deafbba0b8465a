/*
 * Keeps one constant row per display code and finds rows by scanning for the code. Callers receive
 * a pointer or reference into that static table, so it stays valid for the whole run and is never
 * freed. An unknown code gives null from FindDisplaySystem, while DisplaySystemOf builds on that
 * lookup and falls back to the default row.
 */
#include "program_state/display_system.h"

#include <array>

namespace korvane {
namespace {

using platform::ScreenMode;

// One row a layout, its fields in the order ModeLayout names them.
// clang-format off
constexpr ModeLayout kEgaLayout = {ScreenMode::Ega, {551, 22, 639, 348}, {1, 20, 546, 348}, {120, 75, 430, 280},
                                   0.8f, {1, 17, 639, 17}, {549, 17, 549, 348}, 2, {4, 23, 25, 300}};
constexpr ModeLayout kVgaLayout = {ScreenMode::Vga, {551, 22, 639, 479}, {1, 20, 547, 479}, {120, 98, 430, 384},
                                   0.87f, {1, 17, 639, 17}, {549, 17, 549, 479}, 2, {5, 23, 25, 420}};
// Shared by codes 20 and 30, so a change here alters both drawing screens.
constexpr ModeLayout kCgaLayout = {ScreenMode::Cga, {551, 11, 639, 199}, {1, 11, 546, 199}, {120, 45, 430, 165},
                                   0.84f, {1, 9, 639, 9}, {549, 10, 549, 199}, 1, {3, 12, 13, 160}};
// The EGA layout drawn in black and white: separators in the one ink too.
constexpr ModeLayout kEgaMonoLayout = {ScreenMode::Ega, {551, 22, 639, 348}, {1, 20, 546, 348}, {120, 75, 430, 280},
                                       0.8f, {1, 17, 639, 17}, {549, 17, 549, 348}, 1, {4, 23, 25, 300}};
// clang-format on

constexpr const char* kEgaLine = "   EGA    16 color graphics    640 X 350 Resolution";
constexpr const char* kVgaLine = "   VGA    16 color graphics    640 X 480 Resolution";
constexpr const char* kCgaLine = "   CGA/MCGA   Black & White   640 X 200 Resolution";

using GT = GraphicsText;
using TL = platform::TextLook;
// Codes must stay unique, since the scan stops at the first match, and the kDefault row must
// remain, since the fallback dereferences it. Values are positional and follow the field order of
// DisplaySystem.
constexpr std::array<DisplaySystem, 5> kSystems = {{
    // code                     colour text   graphics text       ink  page   title line  text look
    {display_mode::kEga, true, true, GT::ForegroundOnBlack, 15, true, kEgaLine, TL::Ega, kEgaLayout},
    {display_mode::kVga, true, true, GT::ForegroundOnly, 15, false, kVgaLine, TL::Vga, kVgaLayout},
    {display_mode::kCga, false, true, GT::Unchanged, 1, false, kCgaLine, TL::Plain, kCgaLayout},
    {display_mode::kCgaMonoText, false, false, GT::Unchanged, 1, false, "", TL::Plain, kCgaLayout},
    {display_mode::kEgaMono, false, false, GT::Unchanged, 1, false, "", TL::Plain, kEgaMonoLayout},
}};

}  // namespace

const DisplaySystem* FindDisplaySystem(int code) {
  for (const DisplaySystem& system : kSystems)
    if (system.code == code) return &system;
  return nullptr;
}

const DisplaySystem& DisplaySystemOf(int code) {
  const DisplaySystem* system = FindDisplaySystem(code);
  // Code 7, for example, matches no row, so the second lookup yields row 30: black and white, ink
  // 1.
  return system ? *system : *FindDisplaySystem(display_mode::kDefault);
}

}  // namespace korvane
