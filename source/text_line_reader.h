// Reads one input text file line by line, by the disc's reading rules:
//   - bytes are taken in file order and never converted;
//   - a line ends at CR (13); a LF (10) right after it belongs to the same
//     line end; a LF anywhere else is an ordinary byte of the line;
//   - byte 26 ends the input wherever it stands;
//   - lines have no length limit;
//   - at the end, ReadLine gives an empty line, as often as it is called,
//     without touching the device again.
// The file is read in blocks, never one system call per byte. Open and the
// reads throw ERunFailure when the system reports a failure.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host/host_file.h"

namespace velmora {

class TTextLineReader {
 public:
  // The size of the reads from the file.
  static constexpr std::size_t kBlockSize = std::size_t{64} * 1024;

  TTextLineReader() = default;

  // Opens an existing file for reading (path text, CP932, backslashes).
  void Open(std::string_view pathText);

  // The next line without its line end. The view stays valid until the next
  // call of ReadLine or Close (AtEnd leaves it alone). A line longer than
  // the memory available can hold throws std::bad_alloc.
  std::string_view ReadLine() { return ReadLine(std::string_view::npos); }

  // The first `keep` bytes of the next line (all of a shorter one), valid as
  // above. The rest of the line is read past block by block and never held,
  // so a line of any length holds at most `keep` bytes of memory.
  std::string_view ReadLine(std::size_t keep);

  // True when no line is left: no byte is left, or the next byte is 26.
  bool AtEnd();

  void Close();

  // The memory held for lines that do not lie within one block, bytes (the
  // block itself aside).
  std::size_t HeldLineBytes() const { return line_.capacity(); }

 private:
  // Makes sure a byte is buffered unless the input has ended; false at the end.
  bool Fill();

  // Appends [begin, end) to line_ as far as line_ stays within `keep` bytes.
  void Hold(const char* begin, const char* end, std::size_t keep);

  THostFile file_;
  std::unique_ptr<char[]> block_;
  std::size_t pos_ = 0;
  std::size_t size_ = 0;
  bool ended_ = false;  // end of file or byte 26 seen: nothing more is read
  std::string line_;
};

}  // namespace velmora
