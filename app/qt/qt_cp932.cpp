#include "app/qt/qt_cp932.h"

#include "host/cp932.h"

namespace velmora {

QString FromCp932(std::string_view cp932) { return QString::fromStdU16String(Cp932ToUtf16(cp932)); }

std::string ToCp932(const QString& text) { return Utf16ToCp932Lossy(text.toStdU16String()); }

}  // namespace velmora
