// Form1's stored layout, the same for every window toolkit: the window's
// caption, frame and fonts, and each control's name, place, size and text at
// start. Places are pixels at 96 dpi from the top-left corner of the window's
// client area, for a window font whose text is 12 pixels high; a window
// scales them with the display.
#pragma once

#include <array>
#include <string_view>

#include "run/run_request.h"

namespace velmora::form1 {

struct TPlace {
  int left;    // pixels from the client area's left edge
  int top;     // pixels from the client area's top edge
  int width;   // pixels
  int height;  // pixels
};

struct TControl {
  std::string_view name;     // the control's name, e.g. "Edit1"
  TPlace place;              // a label's width is the stored one: labels size to their text
  std::u16string_view text;  // text at start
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

inline constexpr TControl Label1{"Label1", {16, 16, 268, 16}, u"Velmora"};
inline constexpr TControl Label2{"Label2", {24, 56, 64, 16}, u"変換形式"};
inline constexpr TControl RadioButton1{"RadioButton1", {136, 56, 113, 17}, u"Point MIF/MID"};
inline constexpr TControl RadioButton2{"RadioButton2", {264, 56, 113, 17}, u"Region MIF/MID"};
inline constexpr TControl RadioButton3{"RadioButton3", {392, 56, 113, 17}, u"x,y,z TEXT"};
inline constexpr TControl Memo1{"Memo1", {16, 88, 497, 249}, kLogStartLine};
inline constexpr TControl Label3{"Label3", {24, 352, 80, 16}, u"ＣＤドライブ "};
inline constexpr TControl Edit1{"Edit1", {136, 352, 217, 20}, u"D:"};
inline constexpr TControl Label8{"Label8", {24, 384, 70, 16}, u"ファイル名"};
inline constexpr TControl Edit2{"Edit2", {136, 384, 217, 20}, u"File name"};
inline constexpr TControl Label4{"Label4", {24, 424, 102, 16}, u"緯度南側 (min)"};
inline constexpr TControl Y_min{"Y_min", {136, 424, 113, 20}, u"26.056649"};
inline constexpr TControl Label6{"Label6", {264, 424, 106, 16}, u"緯度北側 (max)"};
inline constexpr TControl Y_max{"Y_max", {376, 424, 121, 20}, u"26.881738"};
inline constexpr TControl Label5{"Label5", {24, 456, 102, 16}, u"経度西側 (min)"};
inline constexpr TControl X_min{"X_min", {136, 456, 113, 20}, u"127.619553"};
inline constexpr TControl Label7{"Label7", {264, 456, 106, 16}, u"経度東側 (max)"};
inline constexpr TControl X_max{"X_max", {376, 456, 121, 20}, u"128.357271"};
inline constexpr TControl Button1{"Button1", {432, 496, 75, 25}, u"処理開始"};

// The controls that take the focus, in Tab order; the radio group is one
// stop, at its selected button, and none while none is selected.
inline constexpr std::array<std::string_view, 11> kTabOrder{
    "Button1", "Memo1", "Edit1",        "Y_min",        "X_min",       "Y_max",
    "X_max",   "Edit2", "RadioButton1", "RadioButton2", "RadioButton3"};

// The format each radio button chooses, RadioButton1 first. A button's
// caption is its format's name, and the line its handler logs.
inline constexpr std::array<TOutputFormat, 3> kRadioButtonFormats{
    TOutputFormat::ofPointMif, TOutputFormat::ofRegionMif, TOutputFormat::ofXyzText};

}  // namespace velmora::form1
