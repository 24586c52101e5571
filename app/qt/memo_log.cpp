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
  // The program's lines are no edit of the user's: with undo off the append
  // is not recorded, and the history before it goes (turning undo off
  // empties it), as the Windows edit control's append does.
  document.setUndoRedoEnabled(false);
  cursor.insertText(
      QString::fromStdU16String(LogAppendText(lastLineEmpty, LogLineShown(line), u"\n")));
  document.setUndoRedoEnabled(true);
  QScrollBar& scroll = *memo_.verticalScrollBar();
  scroll.setValue(scroll.maximum());
}

}  // namespace velmora
