// Form1's stored layout, the same for every window toolkit: the window's
// caption, frame and fonts, and the one table of its controls, each with its
// name, kind, place, size, text at start and place in Tab order. Places are
// pixels at 96 dpi from the top-left corner of the window's client area, for
// a window font whose text is 12 pixels high; a window scales them with the
// display.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "run/run_request.h"

namespace velmora::form1 {

struct TPlace {
  int left;    // pixels from the client area's left edge
  int top;     // pixels from the client area's top edge
  int width;   // pixels
  int height;  // pixels
};

enum class TControlKind {
  ckLabel,        // static text in the label font, sized to its text; takes no focus
  ckEdit,         // a single-line text box
  ckMemo,         // the run log
  ckRadioButton,  // a button of the one radio group of format choices
  ckButton,       // a push button
};

struct TControl {
  std::string_view name;     // the control's name, e.g. "Edit1"
  TControlKind kind;         // what the control is
  TPlace place;              // a label's width is the stored one: labels size to their text
  std::u16string_view text;  // text at start
  int tabStop;               // its place in Tab order, 1 first; 0 for a label, no stop
};

inline constexpr std::u16string_view kCaption = u"Velmora_v1.0";

// The window's outer frame, title bar and borders included, in screen
// pixels: used as stored, neither centred nor moved onto the screen.
inline constexpr TPlace kOuterFrame{697, 261, 534, 558};

// The face has a half-width blank between "ＭＳ" and "Ｐ". Character heights
// in pixels at 96 dpi: the window font for every control but the labels, the
// label font for the labels.
inline constexpr std::u16string_view kFontFace = u"ＭＳ Ｐゴシック";
inline constexpr int kWindowFontPixels = 12;
inline constexpr int kLabelFontPixels = 16;

// The run log's one line at start.
inline constexpr std::u16string_view kLogStartLine = u"処理状況表示";

// Every control, in the order the window creates them. The controls that
// take the focus are stops of the Tab key in the order of `tabStop`; the
// radio group is one stop, at its selected button, and none while none is
// selected.
inline constexpr std::array<TControl, 19> kControls{{
    {"Button1", TControlKind::ckButton, {432, 496, 75, 25}, u"処理開始", 1},
    {"Edit1", TControlKind::ckEdit, {136, 352, 217, 20}, u"D:", 3},
    {"Label1", TControlKind::ckLabel, {16, 16, 268, 16}, u"Velmora", 0},
    {"Label2", TControlKind::ckLabel, {24, 56, 64, 16}, u"変換形式", 0},
    {"Memo1", TControlKind::ckMemo, {16, 88, 497, 249}, kLogStartLine, 2},
    {"Label3", TControlKind::ckLabel, {24, 352, 80, 16}, u"ＣＤドライブ ", 0},
    {"Label4", TControlKind::ckLabel, {24, 424, 102, 16}, u"緯度南側 (min)", 0},
    {"Label5", TControlKind::ckLabel, {24, 456, 102, 16}, u"経度西側 (min)", 0},
    {"Y_min", TControlKind::ckEdit, {136, 424, 113, 20}, u"26.056649", 4},
    {"X_min", TControlKind::ckEdit, {136, 456, 113, 20}, u"127.619553", 5},
    {"Label6", TControlKind::ckLabel, {264, 424, 106, 16}, u"緯度北側 (max)", 0},
    {"Y_max", TControlKind::ckEdit, {376, 424, 121, 20}, u"26.881738", 6},
    {"Label7", TControlKind::ckLabel, {264, 456, 106, 16}, u"経度東側 (max)", 0},
    {"X_max", TControlKind::ckEdit, {376, 456, 121, 20}, u"128.357271", 7},
    {"Label8", TControlKind::ckLabel, {24, 384, 70, 16}, u"ファイル名", 0},
    {"Edit2", TControlKind::ckEdit, {136, 384, 217, 20}, u"File name", 8},
    {"RadioButton1", TControlKind::ckRadioButton, {136, 56, 113, 17}, u"Point MIF/MID", 9},
    {"RadioButton2", TControlKind::ckRadioButton, {264, 56, 113, 17}, u"Region MIF/MID", 10},
    {"RadioButton3", TControlKind::ckRadioButton, {392, 56, 113, 17}, u"x,y,z TEXT", 11},
}};

// The place of the control named `name` in kControls; kControls.size() for
// no such control.
constexpr std::size_t ControlIndex(std::string_view name) {
  std::size_t index = 0;
  while (index < kControls.size() && kControls[index].name != name) ++index;
  return index;
}

// The control named `name`; naming no control does not compile.
consteval const TControl& Control(std::string_view name) {
  return kControls.at(ControlIndex(name));
}

// How many controls take the focus.
inline constexpr std::size_t kTabStops = static_cast<std::size_t>(
    std::ranges::count_if(kControls, [](const TControl& control) { return control.tabStop != 0; }));

// The names of the controls that take the focus, in Tab order.
inline constexpr std::array<std::string_view, kTabStops> kTabOrder = [] {
  std::array<std::string_view, kTabStops> order{};
  for (const TControl& control : kControls)
    if (control.tabStop != 0) {
      std::string_view& stop = order.at(static_cast<std::size_t>(control.tabStop - 1));
      if (!stop.empty()) throw "two controls at one Tab stop";
      stop = control.name;
    }
  for (std::string_view stop : order)
    if (stop.empty()) throw "a Tab stop without a control";
  return order;
}();

// The rectangle from the client area's corner that holds every control at
// its stored place and size: what the client area must hold to show them all.
inline constexpr TPlace kControlsExtent = [] {
  TPlace extent{0, 0, 0, 0};
  for (const TControl& control : kControls) {
    extent.width = std::max(extent.width, control.place.left + control.place.width);
    extent.height = std::max(extent.height, control.place.top + control.place.height);
  }
  return extent;
}();

// The format each radio button chooses, RadioButton1 first. A button's
// caption is its format's name, and the line its handler logs.
inline constexpr std::array<TOutputFormat, 3> kRadioButtonFormats{
    TOutputFormat::ofPointMif, TOutputFormat::ofRegionMif, TOutputFormat::ofXyzText};

}  // namespace velmora::form1
