// Getting the process ready for runs: the first call of each program's
// main(), before any file is opened and before anything is written to a
// standard stream.
//
// After PrepareProcess:
//   - standard input, output and error (descriptors 0, 1 and 2) are open:
//     each one that was closed at start is opened on the null device (input
//     for reading, output and error for writing). A file that a run opens
//     therefore never takes a standard stream's number, so no log line or
//     message can land in an output file, and nothing a run writes can reach
//     the terminal;
//   - a write past the process's file-size limit fails with the system's
//     "file too large" number (EFBIG, 27 on Linux), which the run reports as
//     its failure, instead of ending the process by a signal (SIGXFSZ is
//     ignored);
//   - a write to a pipe whose reader has gone (`velmora-cli ... | head -1`)
//     fails with the system's "broken pipe" number (EPIPE), which the
//     program reports, instead of ending the process by a signal (SIGPIPE is
//     ignored).
// Where the null device cannot be opened for a closed standard stream, the
// process cannot run safely: it ends at once with exit status 71 (EX_OSERR),
// writing nothing.
//
// On Windows none of these points arises: a file HANDLE never takes over a
// standard stream, and there is no SIGXFSZ or SIGPIPE. There, PrepareProcess turns off the
// system's critical-error boxes instead: a drive without a disc makes the
// open fail with its number (21) rather than wait for someone to answer a
// box.
#pragma once

namespace velmora {

inline constexpr int kExitCannotPrepare = 71;

void PrepareProcess();

}  // namespace velmora
