#include <sys/wait.h>

#include <cstdlib>

#include "support/program_run.h"
#include "support/tiny_disc.h"

namespace velmora::test {

const char* const kProgramLineEnd = "\n";

namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

TProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& args) {
  std::string command = "cd " + Quote(folder.string()) + " && " + Quote(program.string());
  for (const auto& a : args) command += " " + Quote(a);
  command += " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(folder / "stdout.txt"),
          ReadFile(folder / "stderr.txt")};
}

}  // namespace velmora::test
