// The program title (app/shared/program_title.h) of a program file on Linux:
// "/" separates folders, and Qt lowers the case.
#pragma once

#include <QString>

namespace velmora {

QString ProgramTitle(const QString& programFilePath);

}  // namespace velmora
