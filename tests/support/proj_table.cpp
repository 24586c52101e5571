#include "support/proj_table.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <string>

#include "support/tiny_disc.h"

namespace velmora::test {

namespace {

double Number(std::istringstream& line) {
  std::string word;
  line >> word;
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size())
    throw std::runtime_error("tokyo_jgd_epsg15483.txt: \"" + word + "\" is not a number");
  return value;
}

}  // namespace

std::vector<TProjPoint> ProjTable() {
  std::istringstream text(
      ReadFile(std::filesystem::path(VELMORA_TEST_DATA) / "tokyo_jgd_epsg15483.txt"));
  std::vector<TProjPoint> points;
  for (std::string line; std::getline(text, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    TProjPoint p;
    p.tokyo = {Number(words), Number(words)};
    p.jgd = {Number(words), Number(words)};
    p.tokyoAgain = {Number(words), Number(words)};
    points.push_back(p);
  }
  if (points.size() < 300) throw std::runtime_error("tokyo_jgd_epsg15483.txt: too few points");
  return points;
}

}  // namespace velmora::test
