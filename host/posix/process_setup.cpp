#include "host/process_setup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace velmora {

namespace {

// Opens descriptor `fd` (0, 1 or 2) on the null device when it is closed.
// The descriptors below it are open already, so the lowest free number that
// open() takes is `fd` itself.
bool OpenWhenClosed(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return true;
  return ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) == fd;
}

}  // namespace

void PrepareProcess() {
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    if (!OpenWhenClosed(fd)) ::_exit(kExitCannotPrepare);
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace velmora
