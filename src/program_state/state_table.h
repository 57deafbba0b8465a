#pragma once
// The table of 100 small integer settings and flags that the whole program
// shares and that the drawing file partly stores. Slots are numbered from 1;
// the names below are the only way code should refer to them, and a slot
// that holds a code is read and written by the code's name (CodeOf, SetCode).
#include <cstdint>
#include <type_traits>

#include "program_state/fixed_table.h"

namespace korvane {

inline constexpr int kStateSlots = 100;

using StateTable = Table1<std::int16_t, kStateSlots>;

// Slots without a name are carried for the drawing file and the template;
// they are named by number.
namespace slot {
inline constexpr int rubberColour = 1;        // colour pan and zoom uses for the line being drawn
inline constexpr int slot3 = 3;               // 0 after a load becomes 15
inline constexpr int backgroundColour = 4;    // colour of the drawing area's background
inline constexpr int lineColour = 5;          // colour given to new lines
inline constexpr int selectedLine = 6;        // selected line while a line is selected (SelectionState)
inline constexpr int degreeStep = 7;          // step of the viewpoint keys, degrees
inline constexpr int lineStyle = 8;           // dash pattern given to new lines (-1 solid)
inline constexpr int scaleAxis = 9;           // ScaleAxis: the sides SCALE changes
inline constexpr int turnAngle = 10;          // turn about the vertical axis, degrees
inline constexpr int tipAngle = 11;           // tip about the horizontal screen axis, degrees
inline constexpr int slot12 = 12;             // stored with the drawing, 0 or 1
inline constexpr int slot13 = 13;             // stored with the drawing, 100..20000
inline constexpr int slot14 = 14;             // stored with the drawing, 100..20000
inline constexpr int screenActive = 15;       // ScreenActive
inline constexpr int axesShown = 16;          // AxesShown
inline constexpr int savedTurnAngle = 17;     // turn angle of the last accepted viewpoint
inline constexpr int savedTipAngle = 18;      // tip angle of the last accepted viewpoint
inline constexpr int barBox = 19;             // first of the command column's bounds
inline constexpr int barLeft = 19;            // command column, left pixel
inline constexpr int barTop = 20;             // command column, top pixel
inline constexpr int barRight = 21;           // command column, right pixel
inline constexpr int barBottom = 22;          // command column, bottom pixel
inline constexpr int drawBox = 23;            // first of the drawing area's bounds
inline constexpr int drawLeft = 23;           // drawing area, left pixel
inline constexpr int drawTop = 24;            // drawing area, top pixel
inline constexpr int drawRight = 25;          // drawing area, right pixel
inline constexpr int drawBottom = 26;         // drawing area, bottom pixel
inline constexpr int memoryFull = 31;         // flag: no further line may be drawn
inline constexpr int cursorMode = 32;         // CursorMode
inline constexpr int groupNumber = 33;        // stored with the drawing; 1 for a new drawing
inline constexpr int keyPlane = 34;           // KeyPlane: the plane the arrow keys move the cursor in
inline constexpr int unitStep = 36;           // distance of one cursor step, drawing units
inline constexpr int moveUnit = 41;           // distance of one move step, drawing units
inline constexpr int slot42 = 42;             // stored with the drawing
inline constexpr int messagePending = 43;     // flag: a message waits to be blanked by a key
inline constexpr int selectionState = 44;     // SelectionState
inline constexpr int slot45 = 45;             // stored with the drawing, 0..2000
inline constexpr int selectDirection = 46;    // SelectDirection: the way SELECT steps through the lines
inline constexpr int pacedKeys = 49;          // flag: key repetition is paced
inline constexpr int compassBox = 54;         // first of the viewpoint compass box's bounds
inline constexpr int compassLeft = 54;        // viewpoint compass box, left pixel
inline constexpr int compassTop = 55;         // viewpoint compass box, top pixel
inline constexpr int compassRight = 56;       // viewpoint compass box, right pixel
inline constexpr int compassBottom = 57;      // viewpoint compass box, bottom pixel
inline constexpr int viewpointResult = 58;    // ViewpointResult
inline constexpr int cursorScreenX = 59;      // screen x where the cursor cross was last drawn
inline constexpr int cursorScreenY = 60;      // screen y where the cursor cross was last drawn
inline constexpr int underCursorColour = 61;  // colour of the pixel under the cross centre
inline constexpr int cursorDrawn = 62;        // flag: the cursor cross is on screen
inline constexpr int slot63 = 63;             // 1 after loading more than 1000 auxiliary rows
inline constexpr int slot64 = 64;             // 500 after a load
inline constexpr int slot65 = 65;             // 1 after a load
inline constexpr int slot67 = 67;             // 1 after a load
inline constexpr int slot72 = 72;             // 250 after a load
inline constexpr int slot81 = 81;             // 360 after a load
inline constexpr int slot82 = 82;             // 12 after a load
inline constexpr int slot83 = 83;             // 0 after a load
}  // namespace slot

// The codes of the slots that hold one, each number beside its name and the
// slot it is kept in. The drawing file stores some of these slots, so a slot
// may hold a number that is none of its codes: each reader says what it
// takes that for.
enum class AxesShown : std::int16_t { Off = 1, On = 2 };
constexpr int SlotOf(AxesShown) { return slot::axesShown; }
// Whether the drawing screen shows the cursor: the image menu's hub does.
enum class ScreenActive : std::int16_t { No = 1, ShowsCursor = 2 };
constexpr int SlotOf(ScreenActive) { return slot::screenActive; }
// What the cursor keys do: nothing outside the cursor commands.
enum class CursorMode : std::int16_t { None = 0, MoveCursor = 1, DrawLines = 2 };
constexpr int SlotOf(CursorMode) { return slot::cursorMode; }
// The plane the arrow keys move the cursor in, by the names the panel shows.
enum class KeyPlane : std::int16_t { LeftRight = 1, FrontBack = 2, TopBottom = 3 };
constexpr int SlotOf(KeyPlane) { return slot::keyPlane; }
// Whether selectedLine holds the line SELECT chose.
enum class SelectionState : std::int16_t { NoLine = 1, LineSelected = 2 };
constexpr int SlotOf(SelectionState) { return slot::selectionState; }
enum class SelectDirection : std::int16_t { Forward = 1, Backward = 2 };
constexpr int SlotOf(SelectDirection) { return slot::selectDirection; }
// The sides SCALE changes, as its menu names them.
enum class ScaleAxis : std::int16_t { AllSides = 1, Height = 2, Width = 3, Length = 4 };
constexpr int SlotOf(ScaleAxis) { return slot::scaleAxis; }
// How XYZ VP ended.
enum class ViewpointResult : std::int16_t { Cancelled = 0, Accepted = 1 };
constexpr int SlotOf(ViewpointResult) { return slot::viewpointResult; }

template <typename Code>
concept SlotCode = std::is_enum_v<Code> && requires(Code code) {
  SlotOf(code);
};

// The number a code is stored as, in the table and in the drawing file.
template <SlotCode Code>
constexpr std::int16_t Stored(Code code) {
  return static_cast<std::int16_t>(code);
}
template <SlotCode Code>
Code CodeOf(const StateTable& state) {
  return static_cast<Code>(state(SlotOf(Code{})));
}
template <SlotCode Code>
void SetCode(StateTable& state, Code code) {
  state(SlotOf(Code{})) = Stored(code);
}

// The slots marked "flag" above: 1 set, 0 clear.
inline bool IsSet(const StateTable& state, int flagSlot) { return state(flagSlot) == 1; }
inline void SetFlag(StateTable& state, int flagSlot, bool set) { state(flagSlot) = set ? 1 : 0; }

}  // namespace korvane
