// One output text file while a run writes it. Bytes are written exactly as
// given (no conversion, no byte-order mark, no end-of-file byte); every line
// ends with CR LF. Writes are collected in a block and passed to the file
// system when the block is full and at Close, never at line ends.
//
// Every operation completes or throws ERunFailure (the I/O result code of the
// cause). After a failure nothing more is written; destroying an unclosed
// writer releases its file without writing the bytes still held.
#pragma once

#include <cstring>
#include <memory>
#include <string_view>

#include "host/host_file.h"

namespace velmora {

class TTextLineWriter {
 public:
  class TRecord;

  // The most a record may reserve, and how far past its end a record's
  // kernels may store (fixed-size stores that the next write covers).
  static constexpr std::size_t kMaxRecord = std::size_t{256} * 1024;
  static constexpr std::size_t kScratch = 16;

  TTextLineWriter() = default;

  // Creates the file `fullName` (path text, CP932, backslashes), or empties an
  // existing one, and opens it for writing.
  void Create(std::string_view fullName);

  void WriteText(std::string_view text) {
    if (text.size() > kBlockSize - used_) return WriteAcrossBlocks(text);
    if (!text.empty()) std::memcpy(block_.get() + used_, text.data(), text.size());
    used_ += text.size();
  }

  // WriteText for a long text composed elsewhere: the bytes held, then
  // `text`, passed to the file system as they are, `text` without a copy
  // into the block.
  void WriteThrough(std::string_view text);

  void WriteLine(std::string_view text = {}) {  // the text, then CR LF
    WriteText(text);
    WriteText("\r\n");
  }

  // Room for a record of at most `bytes` bytes, composed in place through
  // the TRecord; the block is passed on first when it lacks the room. The
  // room is never more than kMaxRecord bytes, whatever is asked. Nothing of
  // the record counts before its Commit, and nothing may be written to the
  // file between Reserve and Commit.
  TRecord Reserve(std::size_t bytes);

  // Passes every byte still held to the file system and releases the file.
  void Close();

 private:
  static constexpr std::size_t kBlockSize = kMaxRecord;

  void WriteAcrossBlocks(std::string_view text);
  void Flush();
  // Flushes, then returns the room a record asking for `bytes` gets.
  std::size_t FlushForRoom(std::size_t bytes);

  THostFile file_;
  std::unique_ptr<char[]> block_;  // kBlockSize bytes, then kScratch more
  std::size_t used_ = 0;
};

// A record being composed in the room a writer reserved for it. Each Put
// writes at the record's end and moves the end on. Commit checks, in every
// build, that the end lies within the reservation: a record that ran past it
// is a programming error (a room worked out too small), and the process is
// aborted with a message on stderr, since the bytes past the room may
// already be overwritten.
class TTextLineWriter::TRecord {
 public:
  void Put(std::string_view text) {
    std::memcpy(at_, text.data(), text.size());
    at_ += text.size();
  }
  void Put(char c) { *at_++ = c; }

  // A field written by a kernel: `write(at)` writes the field at `at`,
  // storing at most kScratch bytes past its end, and returns its length.
  template <typename Kernel>
  void PutField(Kernel&& write) {
    at_ += write(at_);
  }

  // Counts the record as written.
  void Commit() {
    if (at_ > end_) [[unlikely]]
      Overrun(writer_, at_, end_);
    writer_.used_ = static_cast<std::size_t>(at_ - writer_.block_.get());
  }

 private:
  friend class TTextLineWriter;
  TRecord(TTextLineWriter& writer, char* at, std::size_t bytes)
      : writer_(writer), at_(at), end_(at + bytes) {}
  // Takes the record's ends, not the record, so that no record's address
  // leaves the writers and its end can stay in a register.
  [[noreturn]] static void Overrun(const TTextLineWriter& writer, const char* at, const char* end);

  TTextLineWriter& writer_;
  char* at_;
  char* end_;  // where the reservation ends
};

inline TTextLineWriter::TRecord TTextLineWriter::Reserve(std::size_t bytes) {
  if (kBlockSize - used_ < bytes) bytes = FlushForRoom(bytes);
  return TRecord(*this, block_.get() + used_, bytes);
}

}  // namespace velmora
