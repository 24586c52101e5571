// The name of the temporary file that is renamed to an output once the
// output is whole: "~", the start of the output's name, then
// kTemporaryNameRandom letters and digits drawn from a random number, so
// "~o" and five of [0-9a-z] for "out.tif", "~elevati" and five for
// "elevation.tif". It is exactly as long as the output's own name (bytes on
// POSIX, UTF-16 units on Windows), shorter only where the cut would split a
// character, so a name that the file system takes for the output is never
// too long for its temporary file. A one-unit name gives "~".
#pragma once

#include <cstdint>
#include <filesystem>

namespace velmora {

inline constexpr std::size_t kTemporaryNameRandom = 5;

// `finalName`: a file name without folder, not empty. Uses the low bits of
// `random` (36^5 different endings).
std::filesystem::path TemporaryName(const std::filesystem::path& finalName, std::uint64_t random);

// A random number for TemporaryName, different in every call and process.
std::uint64_t TemporaryNameRandom();

}  // namespace velmora
