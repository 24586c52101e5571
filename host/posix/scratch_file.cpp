#include "host/scratch_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/host_path.h"
#include "host/temporary_name.h"

namespace velmora {

namespace {

[[noreturn]] void Fail(int err) { throw FileFailure(SystemError(static_cast<std::uint32_t>(err))); }

int Descriptor(TFileHandle handle) { return static_cast<int>(handle); }

// A file with no name in `folder`, or -1 where the file system has no
// such files (errno then says so).
int Unnamed(const std::filesystem::path& folder) {
#ifdef O_TMPFILE
  return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
  (void)folder;
  errno = EOPNOTSUPP;
  return -1;
#endif
}

// Whether an O_TMPFILE open failed for want of the feature, not of access.
bool NoUnnamedFiles(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// Names drawn before a run of existing names is taken for a failure.
constexpr int kNameDraws = 100;

// A new file under a name no file has in `folder`, removed at once.
int NamedThenRemoved(const std::filesystem::path& folder, const std::filesystem::path& output) {
  for (int draw = 0;; ++draw) {
    const std::filesystem::path named =
        folder / TemporaryName(output.filename(), TemporaryNameRandom());
    const int fd = ::open(named.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && errno == EEXIST && draw < kNameDraws) continue;
    if (fd < 0) Fail(errno);
    if (::unlink(named.c_str()) != 0) {
      const int err = errno;
      ::close(fd);
      Fail(err);
    }
    return fd;
  }
}

}  // namespace

TScratchFile::TScratchFile(std::string_view outputPathText) {
  const std::filesystem::path output = NativePath(outputPathText);
  std::filesystem::path folder = output.parent_path();
  if (folder.empty()) folder = ".";
  int fd = Unnamed(folder);
  if (fd < 0) {
    if (!NoUnnamedFiles(errno)) Fail(errno);
    fd = NamedThenRemoved(folder, output);
  }
  handle_ = fd;
}

TScratchFile::~TScratchFile() { ::close(Descriptor(handle_)); }

std::uint64_t TScratchFile::Append(const unsigned char* data, std::size_t size) {
  const std::lock_guard lock(mutex_);
  const std::uint64_t at = size_;
  while (size > 0) {
    const ssize_t done = ::pwrite(Descriptor(handle_), data, size, static_cast<off_t>(size_));
    if (done < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    data += done;
    size -= static_cast<std::size_t>(done);
    size_ += static_cast<std::uint64_t>(done);
  }
  return at;
}

void TScratchFile::CopyTo(THostFile& to, std::uint64_t offset, std::uint64_t size) {
  auto from = static_cast<off_t>(offset);
  while (size > 0) {
    const ssize_t done =
        ::copy_file_range(Descriptor(handle_), &from, Descriptor(to.Handle()), nullptr, size, 0);
    if (done > 0) {
      size -= static_cast<std::uint64_t>(done);
      continue;
    }
    if (done < 0 && errno == EINTR) continue;
    if (done == 0 || errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)
      break;  // the rest by plain reads
    Fail(errno);
  }
  std::vector<char> buffer(std::min<std::uint64_t>(size, 1 << 20));
  while (size > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    const ssize_t got = ::pread(Descriptor(handle_), buffer.data(), want, from);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(errno);
    if (got == 0) Fail(EIO);  // shorter than what was appended
    to.Write(buffer.data(), static_cast<std::size_t>(got));
    from += got;
    size -= static_cast<std::uint64_t>(got);
  }
}

}  // namespace velmora
