// Runs a program the way a user's shell would, in a folder of the test's:
// standard input from the null device, standard output and error into the
// files stdout.txt and stderr.txt of that folder, whose bytes the result
// holds. Arguments are UTF-8 (on Windows they reach the program as UTF-16,
// where a surrogate in its three-byte form becomes that lone UTF-16 unit).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::test {

struct TProgramRun {
  int status = -1;  // the exit status; -1 when the program did not exit normally
  std::string out, err;
};

TProgramRun RunProgram(const std::filesystem::path& program, const std::filesystem::path& folder,
                       const std::vector<std::string>& args);

// The line end of the text a program writes to a file or a pipe: "\r\n" on
// Windows, "\n" elsewhere.
extern const char* const kProgramLineEnd;

}  // namespace velmora::test
