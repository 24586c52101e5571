#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "host/process_setup.h"
#include "host/terminal.h"

int main(int argc, char** argv) {
  velmora::PrepareProcess();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velmora::RunCli(args, std::cout, std::cerr,
                         {.out = velmora::IsTerminal(velmora::TStandardStream::kOutput),
                          .err = velmora::IsTerminal(velmora::TStandardStream::kError)});
}
