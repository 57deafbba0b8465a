#include "browse/file_select.h"

#include <algorithm>
#include <string_view>

#include "browse/find_file.h"
#include "ui/input_line.h"
#include "ui/key_wait.h"
#include "ui/row_chooser.h"

namespace korvane {
namespace {

using platform::Key;

constexpr int kPerPage = 38;  // 19 rows of two
constexpr int kFirstRow = 4, kLastRow = 22;
constexpr int kNameLength = 8;

// Code-page-437 characters of the frame; the selection markers are the menus' own.
constexpr char kTopLeft = char(201), kTopRight = char(187), kBottomLeft = char(200), kBottomRight = char(188);
constexpr char kHorizontal = char(205), kVertical = char(186);
constexpr char kJoinLeft = char(181), kJoinRight = char(198);  // frame a caption inside a double line

struct ListColumn {
  int name, size, date;         // where the fields of an entry start
  int leftMarker, rightMarker;  // the triangles around a selected entry
};
constexpr ListColumn kColumns[2] = {{4, 16, 28, 3, 36}, {46, 58, 70, 45, 78}};

constexpr std::string_view kHeading = " Filename       Size       Date            Filename       Size       Date";

std::string DoubleLine(int count) { return std::string(size_t(count), kHorizontal); }

std::string BottomBorder(SelectPurpose purpose) {
  std::string border = kBottomLeft + DoubleLine(3) + kJoinLeft + " PAGE 1 OF 1 " + kJoinRight;
  if (purpose == SelectPurpose::EditOrNew)
    border += DoubleLine(29) + kJoinLeft + " F1 TO ENTER NEW FILENAME " + kJoinRight + DoubleLine(3);
  else
    border += DoubleLine(60);
  return border + kBottomRight;
}

// Names are ASCII, so only a..z change; nothing depends on a locale.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return out;
}

// A leading space, then right-aligned in 7 characters when shorter.
std::string SizeText(uint32_t size) {
  std::string text = " " + std::to_string(size);
  if (text.size() < 7) text.insert(0, 7 - text.size(), ' ');
  return text;
}

// Each number with one space before and one after: "PAGE 2 OF 3 ". With ten
// pages the indicator is two characters longer and runs over the frame.
std::string PageIndicator(int page, int pages) {
  return "PAGE " + std::to_string(page) + " OF " + std::to_string(pages) + " ";
}

class Selection {
 public:
  Selection(platform::Pc& pc, const SessionState& session, StateTable& state, FileSelectLists& lists,
            SelectPurpose purpose)
      : pc_(pc),
        session_(session),
        state_(state),
        screen_(pc.Screen()),
        lists_(lists),
        purpose_(purpose),
        prefix_(DirectoryPrefix(session.drawingDirectory)) {}

  FileChoice Run() {
    DrawScreen();
    const int status = ReadDirectory();
    switch (status) {
      case find_status::pathNotFound: return ErrorExit("Directory or Pathname invalid.");
      case find_status::generalFailure: return ErrorExit("Disk media error.");
      case find_status::driveNotReady: return ErrorExit("Disk not ready.");
      case find_status::noMoreFiles:
        if (count_ == 0) return NoDrawingFiles();
        break;
      default: break;  // the entries read so far are the list
    }
    // Reading has left the last page on the screen; the choice starts on its first entry.
    pages_ = std::max(1, (count_ + kPerPage - 1) / kPerPage);
    selected_ = kPerPage * (pages_ - 1) + 1;
    DrawMarkers(true);
    Colours(15, 0);
    screen_.PrintAt(1, 1,
                    purpose_ == SelectPurpose::EditOrNew ? "Select a file to edit or enter a new filename:"
                                                         : "Select file to use as a template.");
    return KeyLoop();
  }

 private:
  // Text screens take colours only in the colour display modes.
  void Colours(int foreground, int background) {
    if (TextColoursInUse(session_.displayMode)) screen_.SetColour(foreground, background);
  }

  void DrawScreen() {
    // Already in text mode nothing is cleared, so the caller's pages survive.
    if (screen_.Mode() != platform::ScreenMode::Text) screen_.SetMode(platform::ScreenMode::Text);
    screen_.SetPages(3, 0);
    screen_.Clear();
    screen_.SetTextViewport(1, 25);
    Colours(12, 0);
    screen_.PrintAt(2, 1, kTopLeft + DoubleLine(78) + kTopRight);
    for (int row = 3; row <= kLastRow; ++row) {
      screen_.PrintAt(row, 1, std::string(1, kVertical));
      screen_.PrintAt(row, 80, std::string(1, kVertical));
    }
    screen_.PrintAt(23, 1, BottomBorder(purpose_));
    screen_.SetPages(3, 3);
    Colours(0, 11);
    screen_.PrintAt(1, 71, " DRAWINGS ");
    Colours(10, 0);
    screen_.PrintAt(3, 3, kHeading);
  }

  // Reads the names of up to 380 entries and shows the last page, where
  // reading them one page after another would have left the screen; returns
  // the last status. Sizes and dates are read for the entries shown.
  int ReadDirectory() {
    platform::DosFiles& files = pc_.Files();
    FoundFile entry;
    int status = FindFile(files, prefix_ + "*.KVN", find_mode::first, entry, EntryDetails::Later);
    while (status == find_status::found) {
      ++count_;
      const std::string_view name = entry.Name();  // "NAME.KVN": kept without its extension
      lists_.names(count_) = std::string(name.substr(0, name.size() - std::min<size_t>(name.size(), 4)));
      lists_.detailsRead(count_) = false;
      if (count_ == FileSelectLists::kEntries) break;
      status = FindFile(files, "", find_mode::next, entry, EntryDetails::Later);
    }
    page_ = std::max(1, (count_ + kPerPage - 1) / kPerPage);
    if (page_ > 1) {
      ClearList();
      ShowIndicator(page_, page_);
    }
    for (int shown = kPerPage * (page_ - 1) + 1; shown <= count_; ++shown) PrintEntry(shown);
    return status;
  }

  // An entry's size and date, read the first time its page shows it; a file
  // gone since its name was read shows the size and date of none.
  void ReadDetails(int entry) {
    if (lists_.detailsRead(entry)) return;
    FoundFile found;
    FindFileDetails(pc_.Files(), entry, found);
    lists_.sizes(entry) = found.size;
    lists_.dates(entry) = std::string(found.Date());
    lists_.detailsRead(entry) = true;
  }

  static int RowOf(int entry) { return kFirstRow + (entry - 1) % kPerPage / 2; }
  static const ListColumn& ColumnOf(int entry) { return kColumns[(entry - 1) % 2]; }

  void PrintEntry(int entry) {
    ReadDetails(entry);
    const int row = RowOf(entry);
    const ListColumn& column = ColumnOf(entry);
    Colours(14, 0);
    screen_.PrintAt(row, column.name, lists_.names(entry));
    screen_.PrintAt(row, column.size, SizeText(lists_.sizes(entry)));
    screen_.PrintAt(row, column.date, lists_.dates(entry));
  }

  void ClearList() {
    Colours(7, 0);
    for (int row = kFirstRow; row <= kLastRow; ++row) screen_.PrintAt(row, 3, std::string(76, ' '));
  }

  void ShowIndicator(int page, int pages) {
    Colours(12, 0);
    screen_.PrintAt(23, 7, PageIndicator(page, pages));
  }

  // The page from disk-free tables, its first entry selected.
  void ShowPage(int page) {
    ClearList();
    const int first = kPerPage * (page - 1) + 1;
    for (int entry = first; entry <= std::min(kPerPage * page, count_); ++entry) PrintEntry(entry);
    ShowIndicator(page, pages_);
    page_ = page;
    selected_ = first;
    DrawMarkers(true);
  }

  void DrawMarkers(bool shown) {
    const int row = RowOf(selected_);
    const ListColumn& column = ColumnOf(selected_);
    Colours(15, 0);
    screen_.PrintAt(row, column.leftMarker, std::string(1, shown ? kRightMarker : ' '));
    screen_.PrintAt(row, column.rightMarker, std::string(1, shown ? kLeftMarker : ' '));
  }

  void Select(int entry) {
    DrawMarkers(false);
    selected_ = entry;
    DrawMarkers(true);
  }

  FileChoice Chosen(std::string_view name) const {
    const std::string upper = Upper(name);
    return {upper, prefix_ + upper + ".KVN"};
  }

  // A new name typed on row 1; nothing chosen when it comes back empty.
  FileChoice TypedName(int column) {
    const std::string typed =
        InputLine(pc_, session_.displayMode, state_, column, 1, kNameLength, InputKind::Text).text;
    if (typed.empty()) return {};
    return Chosen(typed);
  }

  FileChoice NoDrawingFiles() {
    Colours(14, 0);
    screen_.PrintAt(5, 4, "No Korvane drawing files found.");
    if (purpose_ == SelectPurpose::UseAsTemplate) return ErrorExit("");
    Colours(15, 0);
    screen_.PrintAt(1, 1, "Enter new filename:");
    return TypedName(21);
  }

  FileChoice ErrorExit(const std::string& message) {
    Colours(15, 0);
    screen_.PrintAt(1, 1, std::string(68, ' '));
    screen_.PrintAt(1, 1, message + session_.messageSuffix);
    WaitKey(pc_, state_);
    screen_.PrintAt(1, 1, std::string(68, ' '));
    return {};
  }

  FileChoice KeyLoop() {
    for (;;) {
      // The prompt stays: no key wait that clears row 1.
      const Key key = pc_.WaitKey();
      if (!key.IsExtended()) {
        if (key.code == platform::ascii::Esc) return {};
        // An empty list (a search that failed quietly) has nothing to choose.
        if (key.code == platform::ascii::Enter && count_ > 0) return Chosen(lists_.names(selected_));
        continue;
      }
      const int row = RowOf(selected_);
      const bool inFirstColumn = selected_ % 2 == 1;
      switch (key.scan) {
        case platform::scan::Up:
          if (row > kFirstRow) Select(selected_ - 2);
          break;
        case platform::scan::Down:
          if (row < kLastRow && selected_ + 2 <= count_) Select(selected_ + 2);
          break;
        case platform::scan::Left:
          if (!inFirstColumn) Select(selected_ - 1);
          break;
        case platform::scan::Right:
          if (inFirstColumn && selected_ + 1 <= count_) Select(selected_ + 1);
          break;
        case platform::scan::PgUp:
          if (page_ > 1) ShowPage(page_ - 1);
          break;
        case platform::scan::PgDn:
          if (page_ < pages_) ShowPage(page_ + 1);
          break;
        case platform::scan::Home:
          if (page_ > 1) ShowPage(1);
          break;
        case platform::scan::End:
          if (page_ < pages_) ShowPage(pages_);
          break;
        case platform::scan::F1:
          if (purpose_ == SelectPurpose::EditOrNew) {
            DrawMarkers(false);
            FileChoice choice = TypedName(48);
            if (!choice.path.empty()) return choice;
            // InputLine has blanked the prompt; the line stays blank.
            screen_.PrintAt(1, 48, std::string(9, ' '));
            DrawMarkers(true);
          }
          break;
        default: break;
      }
    }
  }

  platform::Pc& pc_;
  const SessionState& session_;
  StateTable& state_;
  platform::Display& screen_;
  FileSelectLists& lists_;
  const SelectPurpose purpose_;
  const std::string prefix_;
  int count_ = 0;     // entries read
  int page_ = 1;      // the page shown
  int pages_ = 1;     // pages that hold entries
  int selected_ = 1;  // its markers' row and column follow from the number
};

}  // namespace

FileChoice FileSelect(platform::Pc& pc, const SessionState& session, StateTable& state, FileSelectLists& lists,
                      SelectPurpose purpose) {
  return Selection(pc, session, state, lists, purpose).Run();
}

}  // namespace korvane
