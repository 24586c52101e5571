#include "datum/shift_grid_file.h"

#include <cstddef>
#include <initializer_list>

#include "run/number_text.h"
#include "run/run_failure.h"
#include "source/text_line_reader.h"

namespace velmora {

namespace {

constexpr std::string_view kFirstHeader = "JGD2000-TokyoDatum Ver.";
constexpr std::string_view kSecondHeader = "MeshCode";
constexpr std::size_t kLineBytes = 28;
constexpr std::size_t kShiftWidth = 9;
constexpr std::size_t kLatShiftStart = 9;
constexpr std::size_t kLonShiftStart = 19;
constexpr std::size_t kDecimals = 5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts one after the other. (Appended: GCC 12 at -O3 misreads a
// literal + std::string as an overlapping copy, -Wrestrict.)
std::string Joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// A shift field: blanks, an optional "-", at least one digit, ".", exactly
// five digits, nine bytes in all.
bool IsShiftField(std::string_view field) {
  std::size_t k = field.find_first_not_of(' ');
  if (k == std::string_view::npos) return false;
  if (field[k] == '-') ++k;
  const std::size_t point = field.find('.', k);
  if (point == std::string_view::npos || point == k || field.size() - point - 1 != kDecimals)
    return false;
  for (std::size_t i = k; i < field.size(); ++i)
    if (i != point && !IsDigit(field[i])) return false;
  return true;
}

// The reason a node line breaks the layout, or empty when it keeps it.
std::string NodeLineProblem(std::string_view line) {
  if (line.find('\n') != std::string_view::npos)
    return "a line ends with LF alone; every line must end with CR LF";
  if (line.empty()) return "the line is blank";
  if (line.size() != kLineBytes)
    return Joined(
        {"the line has ", std::to_string(line.size()), " bytes, not ", std::to_string(kLineBytes)});
  if (!MeshNodeFromCode(line.substr(0, 8)))
    return Joined({"\"", line.substr(0, 8), "\" is not a third-order mesh code"});
  if (line[8] != ' ' || line[kLonShiftStart - 1] != ' ')
    return "the fields are not separated by single blanks";
  if (!IsShiftField(line.substr(kLatShiftStart, kShiftWidth)))
    return Joined({"the latitude shift \"", line.substr(kLatShiftStart, kShiftWidth),
                   "\" is not a number of seconds with 5 decimals"});
  if (!IsShiftField(line.substr(kLonShiftStart, kShiftWidth)))
    return Joined({"the longitude shift \"", line.substr(kLonShiftStart, kShiftWidth),
                   "\" is not a number of seconds with 5 decimals"});
  return {};
}

// The numeric text rule takes the leading blanks as they stand.
double ShiftValue(std::string_view field) { return ParseNumberText(field).value; }

class TGridFileReader {
 public:
  explicit TGridFileReader(std::string_view pathText) : path_(pathText) {}

  TShiftGrid Read() {
    try {
      reader_.Open(path_);
      ReadHeader();
      TShiftGrid grid;
      while (!reader_.AtEnd()) ReadNode(grid);
      reader_.Close();
      return grid;
    } catch (const ERunFailure& failure) {
      throw ERunFailure(failure.code(), Joined({path_, ": ", failure.message()}));
    }
  }

 private:
  [[noreturn]] void Refuse(const std::string& reason) const {
    throw EShiftGridFormat(Joined({path_, ", line ", std::to_string(line_), ": ", reason}));
  }

  std::string_view NextLine() {
    ++line_;
    if (reader_.AtEnd()) Refuse("the file ends inside the two header lines");
    return reader_.ReadLine();
  }

  void ReadHeader() {
    if (!NextLine().starts_with(kFirstHeader))
      Refuse(Joined({"the first header line does not begin \"", kFirstHeader, "\""}));
    if (!NextLine().starts_with(kSecondHeader))
      Refuse(Joined({"the second header line does not begin \"", kSecondHeader, "\""}));
  }

  void ReadNode(TShiftGrid& grid) {
    const std::string_view line = NextLine();
    if (const std::string problem = NodeLineProblem(line); !problem.empty()) Refuse(problem);
    const TMeshNode node = *MeshNodeFromCode(line.substr(0, 8));
    const TNodeShift shift{ShiftValue(line.substr(kLatShiftStart, kShiftWidth)),
                           ShiftValue(line.substr(kLonShiftStart, kShiftWidth))};
    if (!grid.Add(node, shift))
      Refuse(Joined({"the mesh code ", line.substr(0, 8), " stands twice in the file"}));
  }

  std::string path_;
  TTextLineReader reader_;
  std::size_t line_ = 0;
};

}  // namespace

TShiftGrid ReadShiftGridFile(std::string_view pathText) { return TGridFileReader(pathText).Read(); }

}  // namespace velmora
