#include "app/win32/memo_log.h"

#include "app/shared/log_append.h"
#include "app/win32/controls.h"

namespace velmora {

void TMemoLog::Add(std::string_view line) { memo_.AppendLine(LogLineShown(line)); }

}  // namespace velmora
