// Every fixed text of run/messages.h against the readable form its comment
// shows: the comment is read from the header itself, so the escaped CP932
// bytes and the comment cannot drift apart, and a message the table below
// lacks (or names wrongly) fails too.
#include "run/messages.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>

#include "host/cp932.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

// Each constant's readable form, by name: the text before " — " on the first
// line of the comment block right above it.
std::map<std::string, std::string> ReadableForms(const std::string& header) {
  static const std::regex kConstant(R"(^inline constexpr std::string_view (k\w+) =)");
  std::map<std::string, std::string> forms;
  std::optional<std::string> block;  // the first line of the comment block being read
  std::istringstream lines(header);
  for (std::string line; std::getline(lines, line);) {
    std::smatch constant;
    if (line.starts_with("//")) {
      if (!block) block = line;
    } else if (std::regex_search(line, constant, kConstant)) {
      const std::size_t dash = block ? block->find(" — ") : std::string::npos;
      forms[constant[1]] =
          dash == std::string::npos ? "(no readable form above it)" : block->substr(3, dash - 3);
      block.reset();
    } else {
      block.reset();
    }
  }
  return forms;
}

TEST(Messages, EachDecodesToTheTextItsCommentShows) {
  const std::map<std::string, std::string_view> messages = {
      {"kFileNotFound", messages::kFileNotFound},
      {"kPathNotFound", messages::kPathNotFound},
      {"kTooManyOpenFiles", messages::kTooManyOpenFiles},
      {"kAccessDenied", messages::kAccessDenied},
      {"kReadBeyondEnd", messages::kReadBeyondEnd},
      {"kDiskWriteFailure", messages::kDiskWriteFailure},
      {"kNotANumber", messages::kNotANumber},
      {"kIoErrorPrefix", messages::kIoErrorPrefix},
      {"kFloatOverflow", messages::kFloatOverflow},
      {"kNumberTextError", messages::kNumberTextError},
      {"kNumberRangeError", messages::kNumberRangeError},
      {"kNoFormatChosen", messages::kNoFormatChosen},
      {"kRunFinished", messages::kRunFinished},
      {"kNoRasterCells", messages::kNoRasterCells},
  };
  const std::map<std::string, std::string> readable =
      ReadableForms(test::ReadFile(VELMORA_SOURCE_ROOT "/run/messages.h"));
  for (const auto& [name, text] : readable) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(messages.contains(name)) << "not in this test's table";
  }
  for (const auto& [name, cp932] : messages) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(readable.contains(name)) << "not found in run/messages.h";
    EXPECT_EQ(Cp932ToUtf8Strict(cp932), readable.at(name));
  }
}

}  // namespace
}  // namespace velmora
