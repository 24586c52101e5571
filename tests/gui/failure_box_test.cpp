// The real failure box after a real failing run: a QMessageBox that the user
// closes with a key or a click, as on a desktop, found from a timer as the
// active modal widget. The box answers its keys and its OK button; the window
// then takes input again and its next run completes.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/qt/failure_display.h"
#include "app/qt/form1.h"
#include "support/tiny_disc.h"

using velmora::test::TTempFolder;

namespace {

// How long a box may stay open after it was answered before the test gives
// up and closes it itself: the test then fails instead of hanging.
constexpr qint64 kBoxMayStayMs = 3000;

// Answers the first modal box that opens, once it is the active window, from
// a timer in the box's own event loop, by `answer`; records what it saw.
class TBoxAnswerer final : public QObject {
 public:
  explicit TBoxAnswerer(std::function<void(QMessageBox&)> answer) : answer_(std::move(answer)) {
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    poll_.start(20);
  }

  QString title, text;
  bool answered = false;
  bool closedByTheTest = false;  // the box ignored the answer

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    if (!answered) {
      if (!box->isActiveWindow()) return;  // a user answers the box once it has the focus
      answered = true;
      title = box->windowTitle();
      text = box->text();
      since_.start();
      answer_(*box);
    } else if (since_.elapsed() > kBoxMayStayMs) {
      closedByTheTest = true;
      box->done(QMessageBox::Ok);
    }
  }

  std::function<void(QMessageBox&)> answer_;
  QTimer poll_;
  QElapsedTimer since_;
};

// A key pressed and released as the desktop delivers it: to the window that
// shows the box, and there to the widget that has the focus.
std::function<void(QMessageBox&)> Key(Qt::Key key) {
  return [key](QMessageBox& box) { QTest::keyClick(box.windowHandle(), key); };
}

void ClickOk(QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); }

}  // namespace

Q_DECLARE_METATYPE(std::function<void(QMessageBox&)>)

class FailureBoxTest : public QObject {
  Q_OBJECT

 private:
  TTempFolder disc_;
  TTempFolder out_;
  std::unique_ptr<velmora::TFailureDisplay> display_;
  std::unique_ptr<velmora::TForm1> form_;

  template <typename Control>
  Control* Find(const char* name) const {
    return form_->findChild<Control*>(QString::fromLatin1(name));
  }
  QString Log() const { return Find<QPlainTextEdit>("Memo1")->toPlainText(); }

 private slots:
  void initTestCase() {
    velmora::test::WriteDisc(disc_.path(), {"392754,a", "392755,b"},
                             [](int row, int column) { return std::to_string(row + column); });
  }
  void init() {
    display_ = std::make_unique<velmora::TFailureDisplay>(QStringLiteral("Velmoratest"));
    form_ = std::make_unique<velmora::TForm1>(*display_);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // No such folder: the run fails as it opens the index.
    Find<QLineEdit>("Edit1")->setText(QString::fromStdString(disc_.str()) + "/missing");
    Find<QLineEdit>("Edit2")->setText(QString::fromStdString(out_.str()) + "/out");
    QTest::mouseClick(Find<QWidget>("RadioButton3"), Qt::LeftButton);
  }
  void cleanup() {
    form_.reset();
    display_.reset();
  }

  void answeredBoxCloses_data() {
    QTest::addColumn<std::function<void(QMessageBox&)>>("answer");
    QTest::newRow("Enter") << Key(Qt::Key_Enter);
    QTest::newRow("Return") << Key(Qt::Key_Return);
    QTest::newRow("Space") << Key(Qt::Key_Space);
    QTest::newRow("Esc") << Key(Qt::Key_Escape);
    QTest::newRow("click on OK") << std::function<void(QMessageBox&)>(ClickOk);
  }

  void answeredBoxCloses() {
    QFETCH(std::function<void(QMessageBox&)>, answer);
    {
      TBoxAnswerer answerer(answer);
      QTest::mouseClick(Find<QWidget>("Button1"), Qt::LeftButton);  // returns when the box closed
      QVERIFY(answerer.answered);
      QCOMPARE(answerer.title, QStringLiteral("Velmoratest"));
      QCOMPARE(answerer.text, QStringLiteral("不正なﾌｧｲﾙ名です."));
      QVERIFY2(!answerer.closedByTheTest, "the box ignored its answer");
    }
    QVERIFY(form_->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form_.get());

    // The window takes input again: typed text, then Enter on Button1.
    QLineEdit* edit1 = Find<QLineEdit>("Edit1");
    edit1->setFocus();
    QTest::keyClick(form_->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    for (const char c : disc_.str()) QTest::keyClick(form_->windowHandle(), c);
    QCOMPARE(edit1->text(), QString::fromStdString(disc_.str()));
    Find<QWidget>("Button1")->setFocus();
    TBoxAnswerer noBox(ClickOk);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    QVERIFY(!noBox.answered);
    QVERIFY2(Log().endsWith(QStringLiteral("処理終了しました。\n")), qPrintable(Log()));
  }
};

QTEST_MAIN(FailureBoxTest)
#include "failure_box_test.moc"
