#include "app/qt/program_title.h"

#include "app/shared/program_title.h"

namespace velmora {

namespace {

std::u16string QtLower(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
      .toLower()
      .toStdU16String();
}

}  // namespace

QString ProgramTitle(const QString& programFilePath) {
  return QString::fromStdU16String(ProgramTitle(programFilePath.toStdU16String(), u"/", &QtLower));
}

}  // namespace velmora
