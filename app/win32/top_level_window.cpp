#include "app/win32/top_level_window.h"

#include "app/win32/failure_display.h"
#include "app/win32/wide_text.h"

namespace velmora {

namespace {

constexpr wchar_t kClassName[] = L"VelmoraForm";
constexpr int kIconResource = 1;  // velmora.rc

void RegisterClassOnce(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW windowClass{};
  if (GetClassInfoExW(instance, kClassName, &windowClass)) return;
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kIconResource),
                                                      IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0));
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
}

}  // namespace

TTopLevelWindow::TTopLevelWindow(std::u16string_view caption, const form1::TPlace& outer,
                                 const TFailureDisplay& failureDisplay)
    : failureDisplay_(failureDisplay) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterClassOnce(instance, &WindowProcedure);
  CreateWindowExW(0, kClassName, Wide(caption).c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                  outer.left, outer.top, outer.width, outer.height, nullptr, nullptr, instance,
                  this);
}

TTopLevelWindow::~TTopLevelWindow() {
  if (hwnd_ != nullptr) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);  // no more messages to this object
    DestroyWindow(hwnd_);
  }
}

LRESULT TTopLevelWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK TTopLevelWindow::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<TTopLevelWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<TTopLevelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  try {
    return self->HandleMessage(message, wParam, lParam);
  } catch (...) {
    try {
      self->failureDisplay_.ShowCurrent(window);
    } catch (...) {  // NOLINT(bugprone-empty-catch): nothing may leave a window procedure
    }
    return 0;
  }
}

}  // namespace velmora
