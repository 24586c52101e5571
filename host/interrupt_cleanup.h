// A file that must not outlive an interrupted process. While one is
// registered, a signal that ends the process (SIGINT, SIGTERM, SIGHUP, and
// SIGPIPE from a closed log stream) on POSIX, or a console event (Ctrl+C,
// Ctrl+Break, the console window closed, log-off, shut-down) on Windows,
// deletes it before the process ends as it would have without the
// registration. One file at a time.
#pragma once

#include <filesystem>

#include "host/file_ops.h"

namespace velmora {

// Registers the file at `path`, open as `handle` (Windows closes the handle
// first: an open file cannot be deleted there).
void DeleteOnInterrupt(const std::filesystem::path& path, TFileHandle handle);

// Ends the registration.
void KeepOnInterrupt();

}  // namespace velmora
