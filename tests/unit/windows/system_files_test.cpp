// Windows' own file system under a run: only disk files are inputs and
// outputs (a folder, a device name or a pipe is refused with access denied,
// and no run completes with its bytes gone to a device), and a disc under a
// folder whose name holds CP932 characters ending in the byte 0x5C is read.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/host_file.h"
#include "run/conversion.h"
#include "support/failing_file_ops.h"
#include "support/run_failure_check.h"
#include "support/run_fixture.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const std::string kAccessDenied = "ﾌｧｲﾙへのｱｸｾｽが拒否されました";

std::string Cell(int row, int column) { return std::to_string(row * 13 - column); }

const test::TBoxText kBox = {"26.4", "26.5", "127.62", "127.63"};

class SystemFilesTest : public ::testing::Test, protected test::TRunFixture {
 protected:
  void SetUp() override { test::WriteDisc(disc_.path(), {"392754,a", "392755,b"}, Cell); }

  TRunRequest Request(TOutputFormat format) const { return TRunFixture::Request(format, kBox); }

  void DevicesAndPipesAreNoInputs();
  void DeviceNamesAreNoOutputs();
};

// How the system itself answers an open of `device` with `access`: 5 when
// it opens something (which the host then refuses as no disk file), else the
// system's own number (CON without a console, a COM port the machine lacks).
// Either way nothing is read or written.
int DeviceCode(const std::wstring& device, DWORD access) {
  const HANDLE handle =
      ::CreateFileW(device.c_str(), access, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(::GetLastError());
  ::CloseHandle(handle);
  return 5;
}

std::string MessageOf(int code) {
  return code == 5 ? kAccessDenied : "I/O ｴﾗｰ (" + std::to_string(code) + ")";
}

// Devices and pipes as inputs: every open is refused, and no descriptor stays
// open.
void SystemFilesTest::DevicesAndPipesAreNoInputs() {
  const std::string pipeName =
      "\\\\.\\pipe\\velmora-test-" + std::to_string(::GetCurrentProcessId());
  const HANDLE pipe =
      ::CreateNamedPipeW(std::wstring(pipeName.begin(), pipeName.end()).c_str(),
                         PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
  const struct {
    std::string text;
    int code;
  } cases[] = {
      {"NUL", 5},
      {"\\\\.\\NUL", 5},
      {disc_.str() + "\\NUL", 5},  // the device, whatever folder names it
      {"CON", DeviceCode(L"CON", GENERIC_READ)},
      {"COM1", DeviceCode(L"COM1", GENERIC_READ)},
      {pipeName, 5},
      {disc_.str() + "\\data", 5},  // a folder
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::size_t handles = test::ProcessOpenDescriptors();
    EXPECT_TRUE(
        test::ThrowsRunFailure([&] { THostFile::OpenInput(c.text); }, c.code, MessageOf(c.code)));
    EXPECT_EQ(test::ProcessOpenDescriptors(), handles);
  }
  ::CloseHandle(pipe);
}

// A device name as the output base name: NUL.mif, CON.txt and COM1.mid are
// the devices, not files. The run ends at the create, before the index is
// logged, and no file of that name is made.
void SystemFilesTest::DeviceNamesAreNoOutputs() {
  const struct {
    std::string base;
    TOutputFormat format;
    std::wstring device;
  } cases[] = {
      {"NUL", TOutputFormat::ofPointMif, L"NUL"},
      {out_.str() + "\\nul", TOutputFormat::ofXyzText, L"NUL"},
      {out_.str() + "\\CON", TOutputFormat::ofXyzText, L"CON"},
      {out_.str() + "\\COM1", TOutputFormat::ofRegionMif, L"COM1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    TRunRequest request = Request(c.format);
    request.baseName = c.base;
    const int code = DeviceCode(c.device, GENERIC_WRITE);
    const test::TRunResult run = test::RunOnce(request);
    EXPECT_TRUE(test::FailedWith(run, code, MessageOf(code)));
    EXPECT_TRUE(run.log.empty());
  }
  EXPECT_TRUE(fs::is_empty(out_.path()));
}

// The devices are tried by one test program at a time: under Wine, two
// programs opening the same devices at once can wait on each other for good
// (seen with two tests in parallel, never with one).
TEST_F(SystemFilesTest, DevicesAreNoInputsAndNoOutputs) {
  DevicesAndPipesAreNoInputs();
  DeviceNamesAreNoOutputs();
}

// A folder where an output belongs is refused, and the folder stays.
TEST_F(SystemFilesTest, FolderWhereAnOutputBelongs) {
  fs::create_directory(out_.path() / "out.mid");
  test::WriteFile(out_.path() / "out.mid" / "inside", "kept");
  const test::TRunResult run = test::RunOnce(Request(TOutputFormat::ofPointMif));
  EXPECT_TRUE(test::FailedWith(run, 5, kAccessDenied));
  EXPECT_TRUE(run.log.empty());
  EXPECT_EQ(test::ReadFile(out_.path() / "out.mid" / "inside"), "kept");
  EXPECT_EQ(test::ReadFile(out_.path() / "out.mif"), "");  // created before, nothing passed on
}

// A disc under a folder named 表ソ (CP932 95 5C 83 5C): the trail bytes 0x5C
// are no separators. The run reads it and writes there what it writes under
// a plain name.
TEST_F(SystemFilesTest, FolderNamesWithTrailBytesOf5C) {
  ASSERT_EQ(test::RunOnce(Request(TOutputFormat::ofXyzText)).log.size(), 4u);
  const std::string want = test::ReadFile(out_.path() / "out.txt");
  ASSERT_FALSE(want.empty());

  const std::string folder = disc_.str() + "\\\x95\x5c\x83\x5c";
  const fs::path native = disc_.path() / fs::path(u8"表ソ");
  test::WriteDisc(native, {"392754,a", "392755,b"}, Cell);
  TRunRequest request = Request(TOutputFormat::ofXyzText);
  request.dataRoot = folder;
  request.baseName = folder + "\\out";
  const test::TRunResult run = test::RunOnce(request);
  ASSERT_EQ(run.log.size(), 4u);
  EXPECT_EQ(run.log[0], folder + "\\zumei.csv");
  EXPECT_TRUE(test::ReadFile(native / "out.txt") == want);
}

}  // namespace
}  // namespace velmora
