#include "app/win32/message_box.h"

#include "app/win32/wide_text.h"

namespace velmora {

namespace {

TErrorBoxRecorder* recorder = nullptr;

}  // namespace

TErrorBoxRecorder::TErrorBoxRecorder() { recorder = this; }

TErrorBoxRecorder::~TErrorBoxRecorder() { recorder = nullptr; }

void ShowErrorBox(HWND owner, std::u16string_view title, std::u16string_view text) {
  if (recorder != nullptr) {
    recorder->boxes_.push_back({owner, std::u16string(title), std::u16string(text)});
    return;
  }
  MessageBoxW(owner, Wide(text).c_str(), Wide(title).c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace velmora
