// A standard stream of a Windows program as a std::streambuf that takes the
// command line's UTF-8 text with "\n" line ends:
//   - on a console (GetConsoleMode succeeds on the handle) the text is
//     written as UTF-16 with WriteConsoleW, so Japanese shows whatever the
//     console's code page;
//   - on a file or a pipe it is written as UTF-8 bytes with every "\n" as
//     CR LF;
//   - with no handle at all (a program started without standard streams) it
//     is dropped, as the null device would take it.
// Text is held until the stream is flushed, then written whole. A write the
// system refuses makes the flush fail (the stream's badbit) with errno set to
// its cause: ENOSPC for a full disk, EPIPE for a pipe nobody reads, EIO else.
#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace velmora {

class TStandardStreamBuf final : public std::streambuf {
 public:
  // `which`: STD_OUTPUT_HANDLE or STD_ERROR_HANDLE.
  explicit TStandardStreamBuf(DWORD which);
  ~TStandardStreamBuf() override;
  TStandardStreamBuf(const TStandardStreamBuf&) = delete;
  TStandardStreamBuf& operator=(const TStandardStreamBuf&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  bool WriteConsoleText() const;
  bool WriteBytes() const;

  HANDLE handle_;
  bool console_;
  std::string held_;
};

}  // namespace velmora
