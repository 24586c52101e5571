// velmora-cli.exe: the arguments come as UTF-16 and go to the one parser as
// UTF-8, which converts them to CP932 strictly (a character without a CP932
// form, and a lone surrogate, are usage errors that say so, never a
// look-alike). The log and messages go to the
// standard streams as cli/windows/standard_stream.h writes them.
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/windows/standard_stream.h"
#include "cli/windows/wide_text.h"
#include "host/process_setup.h"
#include "host/terminal.h"

int wmain(int argc, wchar_t** argv) {
  velmora::PrepareProcess();
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(velmora::ArgumentToUtf8(argv[i]));
  velmora::TStandardStreamBuf outBuf(STD_OUTPUT_HANDLE), errBuf(STD_ERROR_HANDLE);
  std::ostream out(&outBuf), err(&errBuf);
  return velmora::RunCli(args, out, err,
                         {.out = velmora::IsTerminal(velmora::TStandardStream::kOutput),
                          .err = velmora::IsTerminal(velmora::TStandardStream::kError)},
                         "UTF-16");
}
