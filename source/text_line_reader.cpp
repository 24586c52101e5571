#include "source/text_line_reader.h"

#include <algorithm>
#include <cstring>

namespace velmora {

namespace {

constexpr char kCarriageReturn = 13;
constexpr char kLineFeed = 10;
constexpr char kEndOfInput = 26;

// The first carriage return or byte 26 in [begin, end), or end.
const char* FindLineEnd(const char* begin, const char* end) {
  const auto* cr = static_cast<const char*>(
      std::memchr(begin, kCarriageReturn, static_cast<std::size_t>(end - begin)));
  const char* limit = cr != nullptr ? cr : end;
  const auto* eof = static_cast<const char*>(
      std::memchr(begin, kEndOfInput, static_cast<std::size_t>(limit - begin)));
  return eof != nullptr ? eof : limit;
}

}  // namespace

void TTextLineReader::Open(std::string_view pathText) {
  file_ = THostFile::OpenInput(pathText);
  if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
  pos_ = size_ = 0;
  ended_ = false;
}

bool TTextLineReader::Fill() {
  if (pos_ < size_) return true;
  if (ended_) return false;
  size_ = file_.Read(block_.get(), kBlockSize);
  pos_ = 0;
  if (size_ == 0) ended_ = true;
  return size_ > 0;
}

void TTextLineReader::Hold(const char* begin, const char* end, std::size_t keep) {
  const std::size_t room = keep - line_.size();
  line_.append(begin, std::min(static_cast<std::size_t>(end - begin), room));
}

std::string_view TTextLineReader::ReadLine(std::size_t keep) {
  line_.clear();
  bool carried = false;  // the line began in an earlier block
  while (Fill()) {
    const char* begin = block_.get() + pos_;
    const char* end = block_.get() + size_;
    const char* stop = FindLineEnd(begin, end);
    pos_ = static_cast<std::size_t>(stop - block_.get());
    if (stop == end) {
      Hold(begin, end, keep);
      carried = true;
      continue;
    }
    if (*stop == kEndOfInput) {
      ended_ = true;
      pos_ = size_;
      Hold(begin, stop, keep);
      return line_;
    }
    ++pos_;  // the carriage return
    const bool lineFeedHere = pos_ < size_ && block_[pos_] == kLineFeed;
    if (lineFeedHere) ++pos_;
    if (!carried && pos_ < size_) {
      // The line and its end lie in the block with a byte after them, so
      // nothing refills the block before the next ReadLine: hand the line
      // out without a copy.
      return {begin, std::min(static_cast<std::size_t>(stop - begin), keep)};
    }
    Hold(begin, stop, keep);
    if (!lineFeedHere && Fill() && block_[pos_] == kLineFeed) ++pos_;
    return line_;
  }
  return line_;
}

bool TTextLineReader::AtEnd() { return !Fill() || block_[pos_] == kEndOfInput; }

void TTextLineReader::Close() { file_.Close(); }

}  // namespace velmora
