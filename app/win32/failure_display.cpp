#include "app/win32/failure_display.h"

#include <vector>

#include "app/shared/failure_text.h"
#include "app/shared/program_title.h"
#include "app/win32/message_box.h"
#include "app/win32/wide_text.h"

namespace velmora {

namespace {

std::u16string SystemLower(std::u16string_view text) {
  std::wstring lowered = Wide(text);
  if (!lowered.empty()) CharLowerBuffW(lowered.data(), static_cast<DWORD>(lowered.size()));
  return Utf16(lowered);
}

std::wstring ModuleFileName() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length < buffer.size()) return {buffer.data(), length};
    buffer.resize(buffer.size() * 2);
  }
}

}  // namespace

std::u16string RunningProgramTitle() {
  return ProgramTitle(Utf16(ModuleFileName()), u"\\/", &SystemLower);
}

void TFailureDisplay::Show(HWND owner, std::string_view cp932Message) const {
  ShowErrorBox(owner, title_, FailureText(cp932Message));
}

void TFailureDisplay::ShowCurrent(HWND owner) const { Show(owner, CurrentFailureMessage()); }

}  // namespace velmora
