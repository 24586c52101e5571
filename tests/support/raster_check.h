// The checks every raster the tests write goes through.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "support/tiff_reading.h"
#include "support/tiny_disc.h"

namespace velmora::test {

// Succeeds when the file at `path` is a TIFF as Velmora writes it whose
// TileOffsets and TileByteCounts have exactly one entry per tile.
inline ::testing::AssertionResult HasOneEntryPerTile(const std::filesystem::path& path) {
  const std::optional<std::string> fault = TileCountFault(ReadFile(path));
  if (!fault) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << ": " << *fault;
}

}  // namespace velmora::test
