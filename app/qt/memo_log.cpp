#include "app/qt/memo_log.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "app/shared/log_append.h"

namespace velmora {

void TMemoLog::Add(std::string_view line) {
  QTextDocument& document = *memo_.document();
  const bool lastLineEmpty = document.lastBlock().length() == 1;  // only the block end
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(
      QString::fromStdU16String(LogAppendText(lastLineEmpty, LogLineShown(line), u"\n")));
  QScrollBar& scroll = *memo_.verticalScrollBar();
  scroll.setValue(scroll.maximum());
}

}  // namespace velmora
