#include "host/temporary_name.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <string>

namespace velmora {

namespace {

// Whether `unit` continues a character begun before it: a UTF-8 trail byte,
// or the low half of a UTF-16 surrogate pair.
template <typename Unit>
bool ContinuesCharacter(Unit unit) {
  if constexpr (sizeof(Unit) == 1)
    return (static_cast<unsigned char>(unit) & 0xC0) == 0x80;
  else
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

template <typename String>
String NameFor(const String& name, std::uint64_t random) {
  using Unit = typename String::value_type;
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  const std::size_t randomUnits = std::min(kTemporaryNameRandom, name.size() - 1);
  std::size_t kept = name.size() - 1 - randomUnits;
  while (kept > 0 && ContinuesCharacter(name[kept])) --kept;  // never half a character
  String temporary(1, Unit('~'));
  temporary.append(name, 0, kept);
  for (std::size_t k = 0; k < randomUnits; ++k, random /= 36)
    temporary.push_back(Unit(kDigits[random % 36]));
  return temporary;
}

}  // namespace

std::filesystem::path TemporaryName(const std::filesystem::path& finalName, std::uint64_t random) {
  return NameFor(finalName.native(), random);
}

std::uint64_t TemporaryNameRandom() {
  static std::atomic<std::uint64_t> calls{0};
  std::random_device device;
  const std::uint64_t drawn = (std::uint64_t{device()} << 32) ^ device();
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return drawn ^ now ^ (++calls * 0x9E37'79B9'7F4A'7C15u);
}

}  // namespace velmora
