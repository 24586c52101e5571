// The line reader at its block boundaries: a line handed out without a copy
// stays as it was after AtEnd, whichever byte of its line end is the
// block's last; and a line read with a byte limit keeps only its first bytes,
// however long it is and however its end falls on the blocks.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "source/text_line_reader.h"
#include "support/tiny_disc.h"

namespace velmora {
namespace {

constexpr std::size_t kBlock = TTextLineReader::kBlockSize;

// The first line takes `first` bytes, so its line end starts at that offset
// of the first block; the second line fills the next block with other bytes.
std::string TwoLines(std::size_t first, const std::string& lineEnd) {
  return std::string(first, 'x') + lineEnd + std::string(kBlock, 'y') + "\r\n";
}

TEST(TextLineReaderBlocks, LineStaysValidAfterAtEnd) {
  const struct {
    const char* why;
    std::size_t first;
    std::string lineEnd;
  } cases[] = {
      {"CR LF, the LF last in the block", kBlock - 2, "\r\n"},
      {"CR LF, the CR last in the block", kBlock - 1, "\r\n"},
      {"CR alone, last in the block", kBlock - 1, "\r"},
      {"CR LF well inside the block", 100, "\r\n"},
      {"CR LF, one byte after it in the block", kBlock - 3, "\r\n"},
  };
  test::TTempFolder folder;
  const auto path = folder.path() / "lines.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(path, TwoLines(c.first, c.lineEnd));
    TTextLineReader reader;
    reader.Open(path.string());
    const std::string_view line = reader.ReadLine();
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(line, std::string(c.first, 'x'));
    EXPECT_EQ(reader.ReadLine(), std::string(kBlock, 'y'));
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
  }
}

// Lines read with a limit: the first `keep` bytes of each, the rest skipped
// up to its line end, byte 26 in a skipped part still ending the input.
TEST(TextLineReaderBlocks, KeepsTheFirstBytesOfALine) {
  const std::string longLine = std::string(3 * kBlock + 7, 'a');
  const struct {
    const char* why;
    std::string bytes;
    std::size_t keep;
    std::vector<std::string> lines;  // until AtEnd
  } cases[] = {
      {"short lines kept whole", "ab\r\ncd\r\n", 5, {"ab", "cd"}},
      {"cut in one block", "abcdef\r\ngh", 3, {"abc", "gh"}},
      {"nothing kept", "abcdef\r\n\r\ngh", 0, {"", "", ""}},
      {"long line cut, CR LF over a block boundary",
       longLine.substr(0, kBlock - 1) + "\r\nzz",
       1009,
       {std::string(1009, 'a'), "zz"}},
      {"lines over several blocks", longLine + "\r\n" + longLine + "\rb", 4, {"aaaa", "aaaa", "b"}},
      {"byte 26 in the skipped part", "abcdef\x1agh\r\n", 2, {"ab"}},
      {"last line without an end", "ab\r\n" + longLine, 10, {"ab", std::string(10, 'a')}},
      {"lone LF kept as a byte", "a\nb\ncdef\r\n", 3, {"a\nb"}},
  };
  test::TTempFolder folder;
  const auto path = folder.path() / "lines.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    test::WriteFile(path, c.bytes);
    TTextLineReader reader;
    reader.Open(path.string());
    std::vector<std::string> lines;
    do lines.emplace_back(reader.ReadLine(c.keep));
    while (!reader.AtEnd() && lines.size() < 10);
    reader.Close();
    EXPECT_EQ(lines, c.lines);
  }
}

// A line of many MiB read with a limit costs no more memory than the limit;
// read whole, it is all held.
TEST(TextLineReaderBlocks, HoldsNoMoreThanItKeeps) {
  test::TTempFolder folder;
  const auto path = folder.path() / "long.txt";
  const std::size_t length = 8 * 1024 * 1024;
  test::WriteFile(path, std::string(length, '7') + "\r\nnext\r\n");
  TTextLineReader reader;
  reader.Open(path.string());
  EXPECT_EQ(reader.ReadLine(1009), std::string(1009, '7'));
  EXPECT_LT(reader.HeldLineBytes(), 4096u);
  EXPECT_EQ(reader.ReadLine(), "next");
  reader.Close();

  reader.Open(path.string());
  EXPECT_EQ(reader.ReadLine().size(), length);
  EXPECT_GE(reader.HeldLineBytes(), length);
  reader.Close();
}

}  // namespace
}  // namespace velmora
