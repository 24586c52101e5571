// The lattice of GSI's third-order mesh (JIS X 0410): cells of 30″ of
// latitude by 45″ of longitude, named by eight-digit codes, whose south-west
// corners are the nodes of GSI's parameter grid. A node is given by its row
// (whole 30″ steps north of the equator) and column (whole 45″ steps east of
// the meridian of Greenwich). Pure functions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

inline constexpr int kMeshRowsPerDegree = 120;    // 30″ steps of latitude
inline constexpr int kMeshColumnsPerDegree = 80;  // 45″ steps of longitude

struct TMeshNode {
  std::int32_t row = 0;     // 30″ steps north of the equator
  std::int32_t column = 0;  // 45″ steps east of Greenwich

  friend bool operator==(const TMeshNode&, const TMeshNode&) = default;
};

// The node of an eight-digit third-order mesh code "ppuuqvrw": p the
// first-level latitude code (40′ steps), u the first-level longitude code
// (whole degrees above 100°E), q and v the second-level digits (0-7: 5′ and
// 7′30″ steps), r and w the third-level digits (0-9: 30″ and 45″ steps).
// None when the text is not eight digits or a second-level digit is 8 or 9.
std::optional<TMeshNode> MeshNodeFromCode(std::string_view code);

// The eight-digit code of the mesh cell whose south-west corner is `node`
// (row in [0, 8000), column in [8000, 16000)).
std::uint32_t MeshCodeOfNode(const TMeshNode& node);

// One number per node, for keys.
inline std::uint64_t MeshNodeKey(const TMeshNode& node) {
  return (std::uint64_t{static_cast<std::uint32_t>(node.row)} << 32) |
         static_cast<std::uint32_t>(node.column);
}

}  // namespace velmora
