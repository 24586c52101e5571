#include "datum/mesh_node.h"

namespace velmora {

namespace {

// First-level cells hold 80 × 80 nodes (40′ = 80 × 30″, 1° = 80 × 45″),
// second-level cells 10 × 10 (5′ = 10 × 30″, 7′30″ = 10 × 45″).
constexpr std::int32_t kFirstLevelSteps = 80;
constexpr std::int32_t kSecondLevelSteps = 10;
constexpr std::int32_t kFirstLongitudeCode = 100;  // degrees east at longitude code 0

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<TMeshNode> MeshNodeFromCode(std::string_view code) {
  if (code.size() != 8) return std::nullopt;
  for (char c : code)
    if (!IsDigit(c)) return std::nullopt;
  const auto digit = [code](std::size_t k) { return static_cast<std::int32_t>(code[k] - '0'); };
  const std::int32_t p = digit(0) * 10 + digit(1);
  const std::int32_t u = digit(2) * 10 + digit(3);
  const std::int32_t q = digit(4);
  const std::int32_t v = digit(5);
  if (q > 7 || v > 7) return std::nullopt;
  return TMeshNode{p * kFirstLevelSteps + q * kSecondLevelSteps + digit(6),
                   (u + kFirstLongitudeCode) * kFirstLevelSteps + v * kSecondLevelSteps + digit(7)};
}

std::uint32_t MeshCodeOfNode(const TMeshNode& node) {
  const std::int32_t column = node.column - kFirstLongitudeCode * kFirstLevelSteps;
  const std::int32_t p = node.row / kFirstLevelSteps;
  const std::int32_t q = node.row % kFirstLevelSteps / kSecondLevelSteps;
  const std::int32_t r = node.row % kSecondLevelSteps;
  const std::int32_t u = column / kFirstLevelSteps;
  const std::int32_t v = column % kFirstLevelSteps / kSecondLevelSteps;
  const std::int32_t w = column % kSecondLevelSteps;
  return static_cast<std::uint32_t>(p * 1000000 + u * 10000 + q * 1000 + v * 100 + r * 10 + w);
}

}  // namespace velmora
