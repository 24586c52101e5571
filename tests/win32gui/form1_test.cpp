// velmora.exe's Form1 in process, driven by window messages through the
// program's own message handling (DispatchFormMessage), its failure boxes
// recorded instead of opened, but where a test opens the real box and types
// on the real keyboard queue. Runs under Wine in the Windows build.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shared/log_append.h"
#include "app/win32/control_ids.h"
#include "app/win32/failure_display.h"
#include "app/win32/form1.h"
#include "app/win32/message_box.h"
#include "app/win32/message_loop.h"
#include "app/win32/wide_text.h"
#include "host/file_ops.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::u16string kStart = u"処理状況表示\r\n";
const std::u16string kNoFormat = u"出力形式を選んでください\r\n";
const std::u16string kFinished = u"処理終了しました。\r\n";

class Form1Window : public ::testing::Test {
 protected:
  Form1Window() : display_(u"Velmoratest"), form_(display_) {
    form_.Show(SW_SHOWNORMAL);
    SetForegroundWindow(form_.hwnd());
    Pump();
  }

  // Handles every message waiting, as the program's loop does.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      if (message.message != WM_QUIT) DispatchFormMessage(form_.hwnd(), message);
  }

  HWND Control(const char* name) const { return GetDlgItem(form_.hwnd(), ControlId(name)); }

  std::u16string Text(const char* name) const {
    const HWND control = Control(name);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return Utf16(text);
  }
  void SetText(const char* name, const std::u16string& text) {
    SetWindowTextW(Control(name), Wide(text).c_str());
  }
  std::u16string Log() const { return Text("Memo1"); }

  void Click(const char* name) {
    SendMessageW(Control(name), BM_CLICK, 0, 0);
    Pump();
  }
  // A key pressed and released on the control that has the focus.
  void Key(WPARAM key) {
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, key, 1);
    PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    Pump();
  }
  std::string FocusName() const {
    const int id = GetDlgCtrlID(GetFocus());
    for (const form1::TControl& control : form1::kControls)
      if (ControlId(control.name) == id) return std::string(control.name);
    return "<none>";
  }
  bool Checked(const char* name) const {
    return SendMessageW(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  // A disc of three sheets (or of `indexLines`), the first two inside the
  // rectangle at start, its path in Edit1, an output base name in Edit2 and
  // x,y,z TEXT chosen.
  void PrepareRun(const std::vector<std::string>& indexLines = {"392754,a", "392755,b",
                                                                "533945,c"}) {
    test::WriteDisc(disc_.path(), indexLines,
                    [](int row, int column) { return std::to_string(row + column); });
    SetText("Edit1", disc_.path().u16string());
    SetText("Edit2", (out_.path() / "out").u16string());
    Click("RadioButton3");
  }
  std::u16string CompletedRun() const {
    return disc_.path().u16string() + u"\\zumei.csv\r\n392754,a\r\n392755,b\r\n" + kFinished;
  }

  TFailureDisplay display_;
  TForm1 form_;
  test::TTempFolder disc_;
  test::TTempFolder out_;
};

class Form1Test : public Form1Window {
 protected:
  TErrorBoxRecorder boxes_;
};

TEST_F(Form1Test, StartUp) {
  EXPECT_EQ(Log(), kStart);
  for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
    EXPECT_FALSE(Checked(radio)) << radio;
  EXPECT_EQ(FocusName(), "Button1");
  EXPECT_EQ(Text("Edit1"), u"D:");
  EXPECT_EQ(Text("Edit2"), u"File name");
  EXPECT_EQ(Text("Y_min"), u"26.056649");
  EXPECT_EQ(Text("Y_max"), u"26.881738");
  EXPECT_EQ(Text("X_min"), u"127.619553");
  EXPECT_EQ(Text("X_max"), u"128.357271");
  EXPECT_EQ(Text("Label3"), u"ＣＤドライブ ");
  wchar_t caption[64] = {};
  GetWindowTextW(form_.hwnd(), caption, 64);
  EXPECT_EQ(std::wstring(caption), L"Velmora_v1.0");
}

// The outer frame, title bar and borders included, at 96 dpi.
TEST_F(Form1Test, OuterRectangle) {
  RECT outer;
  GetWindowRect(form_.hwnd(), &outer);
  EXPECT_EQ(outer.left, 697);
  EXPECT_EQ(outer.top, 261);
  EXPECT_EQ(outer.right - outer.left, 534);
  EXPECT_EQ(outer.bottom - outer.top, 558);
  const LONG_PTR style = GetWindowLongPtrW(form_.hwnd(), GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_MAXIMIZEBOX);
}

// What `control` draws with: the face its font asks for, the face the
// system gives it, and the characters of `text` that face has no glyph for
// (line breaks are not drawn and not counted).
struct TDrawnText {
  std::wstring askedFace;
  std::wstring face;
  std::u16string missing;
};

TDrawnText DrawnText(HWND control, std::u16string text) {
  std::erase_if(text, [](char16_t c) { return c == u'\r' || c == u'\n'; });
  const std::wstring wide = Wide(text);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  LOGFONTW asked{};
  GetObjectW(font, sizeof asked, &asked);
  TDrawnText drawn{asked.lfFaceName, {}, {}};
  const HDC dc = GetDC(control);
  const HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  drawn.face = face;
  std::vector<WORD> glyphs(wide.size());
  const DWORD done = GetGlyphIndicesW(dc, wide.c_str(), static_cast<int>(wide.size()),
                                      glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  if (done == GDI_ERROR) drawn.missing = u"<GetGlyphIndicesW failed>";
  for (std::size_t i = 0; i < glyphs.size() && done != GDI_ERROR; ++i)
    if (glyphs[i] == 0xFFFF) drawn.missing += text[i];
  return drawn;
}

// Whichever Japanese faces the system has, the window asks for one of them
// rather than leaving the choice to the system's substitution, and every
// control draws its text, and the log the mark for a line break inside a
// line: no boxes. (The Wine of the tests has no "ＭＳ Ｐゴシック".)
TEST_F(Form1Test, EveryTextHasItsGlyphs) {
  for (const form1::TControl& control : form1::kControls) {
    const std::string name(control.name);
    SCOPED_TRACE(name);
    std::u16string text = Text(name.c_str());
    if (control.kind == form1::TControlKind::ckMemo) text += LogLineShown("a\nb");
    const TDrawnText drawn = DrawnText(Control(name.c_str()), text);
    EXPECT_EQ(drawn.face, drawn.askedFace);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(drawn.missing, u"");
  }
}

// A window smaller than its controls scrolls over all of them: at the end
// of both bars the lowest control (Button1) and the rightmost one (Memo1)
// end on the client area's edges, the bars' own room taken into account.
TEST_F(Form1Test, ScrollsOverEveryControl) {
  SetWindowPos(form_.hwnd(), nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  SendMessageW(form_.hwnd(), WM_VSCROLL, SB_BOTTOM, 0);
  SendMessageW(form_.hwnd(), WM_HSCROLL, SB_BOTTOM, 0);
  Pump();
  RECT client;
  GetClientRect(form_.hwnd(), &client);
  const auto placed = [&](const char* name) {
    RECT rect;
    GetWindowRect(Control(name), &rect);
    MapWindowPoints(nullptr, form_.hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  };
  EXPECT_EQ(placed("Button1").bottom, client.bottom);
  EXPECT_EQ(placed("Memo1").right, client.right);
  EXPECT_LT(client.bottom, 400);  // the window did shrink
  // Made large again, the window keeps each control at its stored place
  // less the scroll position.
  SetWindowPos(form_.hwnd(), nullptr, 0, 0, 500, 540, SWP_NOMOVE | SWP_NOZORDER);
  Pump();
  const RECT button = placed("Button1");
  EXPECT_EQ(button.left, 432 - GetScrollPos(form_.hwnd(), SB_HORZ));
  EXPECT_EQ(button.top, 496 - GetScrollPos(form_.hwnd(), SB_VERT));
}

TEST_F(Form1Test, FormatChoices) {
  struct Case {
    std::vector<const char*> clicks;
    std::u16string appended;
    const char* selected;
  };
  const Case cases[] = {
      {{"RadioButton1"}, u"Point MIF/MID\r\n", "RadioButton1"},
      // Choosing the selected button again appends nothing.
      {{"RadioButton2", "RadioButton2", "RadioButton3"},
       u"Region MIF/MID\r\nx,y,z TEXT\r\n",
       "RadioButton3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    const std::u16string before = Log();
    for (const char* radio : c.clicks) Click(radio);
    EXPECT_EQ(Log(), before + c.appended);
    for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
      EXPECT_EQ(Checked(radio), std::string(radio) == c.selected) << radio;
  }
}

// The arrow keys move the choice within the group, each new choice logged.
TEST_F(Form1Test, ArrowKeysChoose) {
  Click("RadioButton1");
  SetFocus(Control("RadioButton1"));
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  EXPECT_EQ(Log(), kStart + u"Point MIF/MID\r\nRegion MIF/MID\r\nx,y,z TEXT\r\n");
  EXPECT_TRUE(Checked("RadioButton3"));
  EXPECT_EQ(FocusName(), "RadioButton3");
}

TEST_F(Form1Test, ClickWithTextsAtStart) {
  Click("Button1");
  EXPECT_EQ(Log(), kStart + kNoFormat);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(Form1Test, EnterStartsARunOnlyOnButton1) {
  struct Case {
    const char* control;
    bool runs;
  };
  for (const Case& c :
       {Case{"Button1", true}, Case{"Edit1", false}, Case{"Y_max", false}, Case{"Edit2", false}}) {
    SCOPED_TRACE(c.control);
    SetFocus(Control(c.control));
    const std::u16string before = Log();
    Key(VK_RETURN);
    EXPECT_EQ(Log(), c.runs ? before + kNoFormat : before);
  }
}

TEST_F(Form1Test, EnterInTheLogBreaksTheLine) {
  SetFocus(Control("Memo1"));
  SendMessageW(Control("Memo1"), EM_SETSEL, kStart.size(), static_cast<LPARAM>(kStart.size()));
  for (wchar_t c : std::wstring(L"ab")) SendMessageW(Control("Memo1"), WM_CHAR, c, 1);
  Key(VK_RETURN);
  EXPECT_EQ(Log(), kStart + u"ab\r\n");
}

// Text typed after the last line break keeps its place; the next line
// stands on a line of its own after it.
TEST_F(Form1Test, TypedTextKeepsItsPlace) {
  SetFocus(Control("Memo1"));
  SendMessageW(Control("Memo1"), EM_SETSEL, kStart.size(), static_cast<LPARAM>(kStart.size()));
  for (wchar_t c : std::wstring(L"typed")) SendMessageW(Control("Memo1"), WM_CHAR, c, 1);
  Click("RadioButton1");
  Click("RadioButton2");
  EXPECT_EQ(Log(), kStart + u"typed\r\nPoint MIF/MID\r\nRegion MIF/MID");
}

// Memo1 shows far more lines than fit: the view follows the newest line,
// wherever the caret is, until the user scrolls up; then it stays.
TEST_F(Form1Test, TheViewFollowsTheNewestLineUnlessScrolledUp) {
  const HWND memo = Control("Memo1");
  const auto newestInView = [&] {
    const auto newest = SendMessageW(memo, EM_GETLINECOUNT, 0, 0) - 2;  // the last is empty
    const LRESULT position = SendMessageW(
        memo, EM_POSFROMCHAR,
        static_cast<WPARAM>(SendMessageW(memo, EM_LINEINDEX, static_cast<WPARAM>(newest), 0)), 0);
    RECT area{};
    SendMessageW(memo, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    const int top = static_cast<short>(HIWORD(position));
    return top >= area.top && top < area.bottom;
  };
  const auto chooseAll = [&](int times) {
    for (int i = 0; i < times; ++i)
      for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"}) Click(radio);
  };
  SendMessageW(memo, EM_SETSEL, 2, 2);  // the caret in the first line
  chooseAll(20);
  EXPECT_TRUE(newestInView());
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(memo, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 2u);
  EXPECT_EQ(end, 2u);

  SendMessageW(memo, EM_LINESCROLL, 0, -10);
  const LRESULT scrolledTo = SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0);
  chooseAll(2);
  EXPECT_EQ(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), scrolledTo);
  EXPECT_FALSE(newestInView());

  SendMessageW(memo, EM_LINESCROLL, 0, 1000);  // back to the end
  chooseAll(2);
  EXPECT_TRUE(newestInView());
}

TEST_F(Form1Test, TabRule) {
  const auto cycle = [&] {
    SetFocus(Control("Button1"));
    std::vector<std::string> names{FocusName()};
    for (int i = 0; i < 20 && (names.size() == 1 || names.back() != "Button1"); ++i) {
      Key(VK_TAB);
      names.push_back(FocusName());
    }
    return names;
  };
  const std::vector<std::string> boxes{"Button1", "Memo1", "Edit1", "Y_min",
                                       "X_min",   "Y_max", "X_max", "Edit2"};
  std::vector<std::string> none = boxes;
  none.push_back("Button1");
  EXPECT_EQ(cycle(), none);  // no radio button selected: the group is no stop
  Click("RadioButton2");
  std::vector<std::string> second = boxes;
  second.insert(second.end(), {"RadioButton2", "Button1"});
  EXPECT_EQ(cycle(), second);
}

class Form1RunTest : public Form1Test {
 protected:
  Form1RunTest() { PrepareRun(); }
};

TEST_F(Form1RunTest, CompleteRunsOneAfterTheOther) {
  Click("Button1");
  Click("Button1");
  EXPECT_EQ(Log(), kStart + u"x,y,z TEXT\r\n" + CompletedRun() + CompletedRun());
  EXPECT_GT(fs::file_size(out_.path() / "out.txt"), 0u);
  EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(Form1RunTest, FailedRunShowsItsMessageAndTheWindowGoesOn) {
  fs::remove(disc_.path() / "zumei.csv");
  Click("Button1");
  ASSERT_EQ(boxes_.boxes().size(), 1u);
  EXPECT_EQ(boxes_.boxes()[0].text, u"ﾌｧｲﾙが見つかりません.");
  EXPECT_EQ(boxes_.boxes()[0].title, u"Velmoratest");
  EXPECT_EQ(boxes_.boxes()[0].owner, form_.hwnd());
  const std::u16string afterFailure =
      kStart + u"x,y,z TEXT\r\n" + disc_.path().u16string() + u"\\zumei.csv\r\n";
  EXPECT_EQ(Log(), afterFailure);
  test::WriteDisc(disc_.path(), {"392754,a", "392755,b", "533945,c"},
                  [](int row, int column) { return std::to_string(row + column); });
  Click("Button1");
  EXPECT_EQ(Log(), afterFailure + CompletedRun());
  EXPECT_EQ(boxes_.boxes().size(), 1u);
}

// A control character in an index line is shown marked, the same as in
// every window, and never cuts the line: a NUL used to end it in Memo1.
TEST_F(Form1RunTest, ControlCharactersInALineAreShownMarked) {
  using namespace std::string_literals;
  PrepareRun({"392754,a\0b\x1b[2J\x7f\tz"s});
  Click("Button1");
  EXPECT_EQ(Log(), kStart + u"x,y,z TEXT\r\n" + disc_.path().u16string() +
                       u"\\zumei.csv\r\n392754,a^@b^[[2J^?\tz\r\n" + kFinished);
}

// A close request during a run is held, and takes effect after it.
TEST_F(Form1RunTest, CloseDuringARunTakesEffectAfterIt) {
  PostMessageW(form_.hwnd(), WM_CLOSE, 0, 0);  // fetched by the run's first line
  SendMessageW(Control("Button1"), BM_CLICK, 0, 0);
  EXPECT_TRUE(IsWindow(form_.hwnd()));
  EXPECT_EQ(Log(), kStart + u"x,y,z TEXT\r\n" + CompletedRun());
  Pump();
  EXPECT_FALSE(IsWindow(form_.hwnd()));
}

// Keys typed during a run, with the real failure box. Enter is pressed twice
// on the real keyboard queue while the run opens the grid file of its last
// sheet, after its last log line, and that open fails. Neither press may act
// after the run: the box must still come up (a timer finds it, owned by
// Form1, and answers it), and no second run may start.
class Form1KeysDuringRunTest : public Form1Window {
 protected:
  // The host's file operations, but the grid file of sheet 392755 cannot be
  // opened; the first time it is tried, Enter is typed twice first.
  class TKeysAtLastSheet final : public TFileOps {
   public:
    TFileResult<TFileHandle> OpenRead(const fs::path& path) override {
      if (path.filename() != L"392755.mem") return TFileOps::OpenRead(path);
      if (!typed_) TypeEnterTwice();
      typed_ = true;
      return SystemError(ERROR_ACCESS_DENIED);
    }

   private:
    static void TypeEnterTwice() {
      INPUT keys[4] = {};
      for (int i = 0; i < 4; ++i) {
        keys[i].type = INPUT_KEYBOARD;
        keys[i].ki.wVk = VK_RETURN;
        keys[i].ki.dwFlags = i % 2 == 1 ? KEYEVENTF_KEYUP : 0;
      }
      ASSERT_EQ(SendInput(4, keys, sizeof(INPUT)), 4u);
    }
    bool typed_ = false;
  };

  // The failure boxes owned by Form1 that the timer found, by their text.
  static std::vector<std::u16string>& BoxesSeen() {
    static std::vector<std::u16string> seen;
    return seen;
  }
  static HWND& Owner() {
    static HWND owner = nullptr;
    return owner;
  }

  // Finds a message box owned by Form1, records its text and presses its OK.
  static void CALLBACK AnswerBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          wchar_t className[16] = {};
          GetClassNameW(window, className, 16);
          static std::vector<HWND> answered;
          if (std::wstring(className) != L"#32770" || GetWindow(window, GW_OWNER) != Owner() ||
              std::find(answered.begin(), answered.end(), window) != answered.end())
            return TRUE;
          answered.push_back(window);
          wchar_t text[256] = {};
          GetDlgItemTextW(window, 0xFFFF, text, 256);  // the box's text
          BoxesSeen().push_back(Utf16(text));
          PostMessageW(window, WM_COMMAND, IDOK, 0);
          return TRUE;
        },
        0);
  }

  Form1KeysDuringRunTest() {
    BoxesSeen().clear();
    Owner() = form_.hwnd();
    PrepareRun();
  }
};

TEST_F(Form1KeysDuringRunTest, KeysTypedDuringARunNeverActAfterIt) {
  TKeysAtLastSheet ops;
  const TScopedFileOps scoped(ops);
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, &AnswerBox);
  ASSERT_NE(timer, 0u);
  SetFocus(Control("Button1"));
  Click("Button1");
  for (int i = 0; i < 5; ++i) {  // time for keys still on their way to act
    Sleep(20);
    Pump();
  }
  KillTimer(nullptr, timer);
  EXPECT_EQ(BoxesSeen(), std::vector<std::u16string>{u"ﾌｧｲﾙへのｱｸｾｽが拒否されました."});
  EXPECT_EQ(Log(),
            kStart + u"x,y,z TEXT\r\n" + disc_.path().u16string() + u"\\zumei.csv\r\n392754,a\r\n");
}

}  // namespace
}  // namespace velmora
