#include "output/text_line_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmora {

void TTextLineWriter::Create(std::string_view fullName) {
  file_ = THostFile::CreateOutput(fullName);
  if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize + kScratch);
  used_ = 0;
}

void TTextLineWriter::Flush() {
  const std::size_t bytes = used_;
  used_ = 0;
  file_.Write(block_.get(), bytes);
}

std::size_t TTextLineWriter::FlushForRoom(std::size_t bytes) {
  Flush();
  return std::min(bytes, kBlockSize);
}

void TTextLineWriter::WriteAcrossBlocks(std::string_view text) {
  while (text.size() > kBlockSize - used_) {
    const std::size_t part = kBlockSize - used_;
    std::memcpy(block_.get() + used_, text.data(), part);
    used_ = kBlockSize;
    text.remove_prefix(part);
    Flush();
  }
  std::memcpy(block_.get() + used_, text.data(), text.size());
  used_ += text.size();
}

void TTextLineWriter::WriteThrough(std::string_view text) {
  if (used_ > 0) Flush();
  file_.Write(text.data(), text.size());
}

void TTextLineWriter::Close() {
  Flush();
  file_.Close();
}

void TTextLineWriter::TRecord::Overrun(const TTextLineWriter& writer, const char* at,
                                       const char* end) {
  const char* start = writer.block_.get() + writer.used_;
  std::fprintf(stderr,
               "TTextLineWriter: a record of %td bytes ran past the %td bytes reserved for it\n",
               at - start, end - start);
  std::fflush(stderr);
  std::abort();
}

}  // namespace velmora
