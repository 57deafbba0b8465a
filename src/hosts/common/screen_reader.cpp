#include "hosts/common/screen_reader.h"

#include <string_view>

#include "pc/cp437.h"
#include "pc/screen_text.h"

namespace korvane::platform {
namespace {

// A place on the screen: one row, columns `first` to `last`, all from 1.
struct Area {
  int row, first, last;
};

// Where the program puts what a screen reader says. The prompt line and the
// right-hand column are the title screen's and the drawing screen's alike.
constexpr Area kPromptLine{1, 1, 68};
constexpr Area kMenuTitle{3, 69, 80};
// Markers from this column on are a menu's (the text menus', the command
// column's); to the left of it they mark a file in a list.
constexpr int kMenuColumn = 69;
// The drawing screen's status panel: the cursor's X, Y, Z and LINE, then the unit and the plane.
constexpr Area kPlace[] = {{18, 70, 80}, {19, 70, 80}, {20, 70, 80}, {21, 70, 80}};
constexpr Area kSettings[] = {{22, 70, 80}, {23, 70, 80}};
// On a graphics screen text stands on the prompt line and in the column
// right of the drawing area; the rest is the drawing.
constexpr int kRightColumn = 70;
constexpr char32_t kRightMarker = U'\u25BA', kLeftMarker = U'\u25C4';
// The input line's cursor, typed text's end.
constexpr char kInputCursor = '_';

// Frames, blocks and cells no glyph matches read as blanks: a screen reader
// says nothing of them.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\uFFFD' || (c >= U'\u2500' && c <= U'\u259F'); }

// Pictures of keys drawn with frame characters, said as the key's name.
struct Symbol {
  std::u32string_view drawn;
  const char* said;
};
constexpr Symbol kSymbols[] = {{U"<\u2500\u2518", "Enter"}};

// The characters from `first` to `last` (indexes into one row) as they are
// said: blanks and frames between words one space, none at either end.
std::string Spoken(const char32_t* row, int first, int last) {
  std::string out;
  bool gap = false;
  for (int i = first; i <= last; ++i) {
    const std::u32string_view rest(row + i, size_t(last - i + 1));
    const Symbol* symbol = nullptr;
    for (const Symbol& s : kSymbols)
      if (rest.substr(0, s.drawn.size()) == s.drawn) symbol = &s;
    if (!symbol && IsBlank(row[i])) {
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    gap = false;
    if (symbol) {
      out += symbol->said;
      i += int(symbol->drawn.size()) - 1;
    } else {
      out += EncodeUtf8(row[i]);
    }
  }
  return out;
}

// Typing at the end of the prompt line's text, or rubbing it out: the same
// prompt, which the reader does not say again.
bool IsTyping(const std::string& before, const std::string& now) {
  if (before.empty() || now.empty()) return false;
  return now.compare(0, before.size(), before) == 0 || before.compare(0, now.size(), now) == 0;
}

}  // namespace

Reading ScreenReader::Read(const Display& screen) {
  if (read_ && screen.Version() == version_) return {};
  read_ = true;
  version_ = screen.Version();
  std::vector<char32_t> cells = ReadScreenText(screen);
  const int rows = screen.Info().textRows;
  const bool graphics = screen.Mode() != ScreenMode::Text;
  if (graphics)
    for (int row = 1; row <= rows; ++row)
      for (int col = 1; col < kRightColumn; ++col)
        if (row != kPromptLine.row || col > kPromptLine.last) cells[size_t((row - 1) * kTextColumns + col - 1)] = U' ';
  const auto row = [&cells](int r) { return cells.data() + size_t(r - 1) * kTextColumns; };
  const auto spoken = [&row](const Area& a) { return Spoken(row(a.row), a.first - 1, a.last - 1); };

  rows_.assign(size_t(rows), {});
  for (int r = 1; r <= rows; ++r) {
    std::string& line = rows_[size_t(r - 1)];
    int end = kTextColumns;
    while (end > 0 && IsBlank(row(r)[end - 1])) --end;
    for (int c = 0; c < end; ++c) line += EncodeUtf8(IsBlank(row(r)[c]) ? U' ' : row(r)[c]);
  }

  Reading reading;
  std::string prompt = spoken(kPromptLine);
  if (!prompt.empty() && prompt.back() == kInputCursor) prompt.pop_back();
  while (!prompt.empty() && prompt.back() == ' ') prompt.pop_back();
  if (prompt != prompt_ && !prompt.empty() && !IsTyping(prompt_, prompt)) reading.said.push_back(prompt);
  prompt_ = prompt;

  // The first pair of markers on a row: the highlighted row.
  std::string highlight, title;
  int highlightRow = 0;
  for (int r = 1; r <= rows && !highlightRow; ++r)
    for (int c = 0; c < kTextColumns && !highlightRow; ++c) {
      if (row(r)[c] != kRightMarker) continue;
      for (int end = c + 1; end < kTextColumns; ++end)
        if (row(r)[end] == kLeftMarker) {
          highlight = Spoken(row(r), c + 1, end - 1);
          highlightRow = r;
          if (c + 1 >= kMenuColumn) title = spoken(kMenuTitle);
          break;
        }
    }
  const bool newMenu = title != title_;
  if (newMenu && !title.empty()) reading.said.push_back(title);
  if ((newMenu || highlight != highlight_ || highlightRow != highlightRow_) && !highlight.empty())
    reading.said.push_back(highlight);
  title_ = title, highlight_ = highlight, highlightRow_ = highlightRow;

  // The status panel is the drawing screen's, a graphics screen's.
  std::vector<std::string> settings;
  std::string place;
  if (graphics) {
    for (const Area& a : kSettings) settings.push_back(spoken(a));
    for (const Area& a : kPlace)
      if (const std::string part = spoken(a); !part.empty()) place += (place.empty() ? "" : ", ") + part;
  }
  for (size_t i = 0; i < settings.size(); ++i)
    if ((i >= settings_.size() || settings[i] != settings_[i]) && !settings[i].empty())
      reading.said.push_back(settings[i]);
  settings_ = settings;
  if (place != place_ && !place.empty()) reading.atStop = place;
  place_ = place;
  return reading;
}

}  // namespace korvane::platform
