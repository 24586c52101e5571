// velmora-window-bench.exe: how much the Win32 window's run log adds to a
// run. Prints numbers; asserts nothing.
//
//   velmora-window-bench DISC WORK SOUTH NORTH WEST EAST [ROUNDS]
//
// 1. The same x,y,z run of DISC, ROUNDS times each (3 by default), the two
//    kinds taking turns at going first:
//      cli     velmora-cli's own run (RunCli, in this process), the log on
//              a file as `velmora-cli ... > log.txt` gives it;
//      window  Form1's run, started by a click on Button1, the log in Memo1
//              painted as it grows.
//    Outputs go to WORK\cli and WORK\window. The medians of the wall-clock
//    time and of the thread's processor time (less shaken by other programs
//    on the machine), and the window's time over the CLI's.
// 2. The log alone: 20,000 index lines, then one line of 1 MB, each appended
//    to Form1's log as a run appends it (painted, messages handled).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/win32/control_ids.h"
#include "app/win32/failure_display.h"
#include "app/win32/form1.h"
#include "app/win32/memo_log.h"
#include "app/win32/message_loop.h"
#include "app/win32/run_in_progress.h"
#include "app/win32/wide_text.h"
#include "cli/cli_run.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// Seconds of processor time this thread has used, user and kernel.
double ThreadCpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
  const auto seconds = [](const FILETIME& t) {
    return static_cast<double>((ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// Wall-clock and processor seconds of one run.
struct TTimes {
  double wall = 0;
  double cpu = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Pump(HWND form) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchFormMessage(form, message);
}

std::string Utf8(const fs::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

struct TBox {
  std::string south, north, west, east;
};

TTimes CliRun(const fs::path& disc, const fs::path& work, const TBox& box) {
  std::ofstream log(work / "cli-log.txt", std::ios::binary);
  std::ostringstream err;
  const std::vector<std::string> args{
      "--root",  Utf8(disc), "--out",  Utf8(work / "cli"), "--south", box.south,  "--north",
      box.north, "--west",   box.west, "--east",           box.east,  "--format", "xyz"};
  const double cpu = ThreadCpuSeconds();
  const TClock::time_point start = TClock::now();
  const int status = RunCli(args, log, err);
  const TTimes times{SecondsSince(start), ThreadCpuSeconds() - cpu};
  if (status != 0) std::fprintf(stderr, "cli run: status %d: %s\n", status, err.str().c_str());
  return times;
}

class TBenchForm {
 public:
  TBenchForm() : display_(u"velmora-window-bench"), form_(display_) {
    form_.Show(SW_SHOWNORMAL);
    Pump(form_.hwnd());
  }
  HWND hwnd() const { return form_.hwnd(); }
  TForm1& form() { return form_; }
  void SetText(const char* name, const std::u16string& text) const {
    SetWindowTextW(GetDlgItem(form_.hwnd(), ControlId(name)), Wide(text).c_str());
  }
  HWND Control(const char* name) const { return GetDlgItem(form_.hwnd(), ControlId(name)); }
  int LogLines() const {
    return static_cast<int>(SendMessageW(Control("Memo1"), EM_GETLINECOUNT, 0, 0));
  }

 private:
  TFailureDisplay display_;
  TForm1 form_;
};

std::u16string U16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

TTimes WindowRun(TBenchForm& window, const fs::path& disc, const fs::path& work, const TBox& box) {
  window.SetText("Edit1", disc.u16string());
  window.SetText("Edit2", (work / "window").u16string());
  window.SetText("Y_min", U16(box.south));
  window.SetText("Y_max", U16(box.north));
  window.SetText("X_min", U16(box.west));
  window.SetText("X_max", U16(box.east));
  SendMessageW(window.Control("RadioButton3"), BM_CLICK, 0, 0);
  Pump(window.hwnd());
  const double cpu = ThreadCpuSeconds();
  const TClock::time_point start = TClock::now();
  SendMessageW(window.Control("Button1"), BM_CLICK, 0, 0);
  const TTimes times{SecondsSince(start), ThreadCpuSeconds() - cpu};
  Pump(window.hwnd());
  return times;
}

// Appends lines to a log over Form1's own, as a run does: painted and with
// the window's messages handled at each line.
void LogAlone(TBenchForm& window) {
  const TMemo memo(window.hwnd(), form1::Control("Memo1"), 999);
  TMemoLog memoLog(memo);
  TWin32RunInProgress run(window.form(), memoLog);
  TClock::time_point start = TClock::now();
  for (int i = 0; i < 20000; ++i) run.Add(std::to_string(392754 + i) + ",sheet");
  run.EndOfRun();
  std::printf("log alone: 20,000 lines        %8.3f s\n", SecondsSince(start));
  const std::string big(1 << 20, 'x');
  start = TClock::now();
  run.Add("523940," + big);
  run.EndOfRun();
  std::printf("log alone: one line of 1 MB    %8.3f s\n", SecondsSince(start));
  start = TClock::now();
  for (int i = 0; i < 100; ++i) {
    run.Add(std::to_string(392754 + i) + ",after the long line");
    run.EndOfRun();  // each line shown on its own, as in a slow run
  }
  std::printf("log alone: 100 lines after it, one at a time  %8.3f s\n", SecondsSince(start));
}

int Main(int argc, wchar_t** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: velmora-window-bench DISC WORK SOUTH NORTH WEST EAST [ROUNDS]\n");
    return 64;
  }
  const fs::path disc = argv[1];
  const fs::path work = argv[2];
  const auto narrow = [](const wchar_t* w) { return fs::path(w).string(); };
  const TBox box{narrow(argv[3]), narrow(argv[4]), narrow(argv[5]), narrow(argv[6])};
  const int rounds = argc > 7 ? std::max(1, _wtoi(argv[7])) : 3;
  fs::create_directories(work);

  TBenchForm window;
  std::vector<TTimes> cli, shown;
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      cli.push_back(CliRun(disc, work, box));
      shown.push_back(WindowRun(window, disc, work, box));
    } else {
      shown.push_back(WindowRun(window, disc, work, box));
      cli.push_back(CliRun(disc, work, box));
    }
    std::printf("round %d: cli %.3f s (cpu %.3f s), window %.3f s (cpu %.3f s)\n", round + 1,
                cli.back().wall, cli.back().cpu, shown.back().wall, shown.back().cpu);
  }
  const auto median = [](const std::vector<TTimes>& runs, double TTimes::*field) {
    std::vector<double> values;
    for (const TTimes& run : runs) values.push_back(run.*field);
    return Median(values);
  };
  for (const auto& [name, field] :
       {std::pair{"wall", &TTimes::wall}, std::pair{"cpu", &TTimes::cpu}}) {
    const double c = median(cli, field);
    const double w = median(shown, field);
    std::printf("median of %d, %s: cli %.3f s, window %.3f s, window adds %.1f %%\n", rounds, name,
                c, w, (w - c) / c * 100);
  }
  std::printf("Memo1 holds %d lines\n", window.LogLines());
  LogAlone(window);
  return 0;
}

}  // namespace
}  // namespace velmora

int wmain(int argc, wchar_t** argv) { return velmora::Main(argc, argv); }
