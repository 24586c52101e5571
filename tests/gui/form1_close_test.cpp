// A close request made during a run, on a real X display (the xcb platform,
// under Xvfb): the request comes as the desktop sends it, a WM_DELETE_WINDOW
// message from the X server, while the run holds the window; the window
// must close as soon as the run has returned, with no further input.
#include <xcb/xcb.h>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>

#include "form_fixture.h"
#include "support/tiny_disc.h"

using velmora::test::TFormFixture;
using velmora::test::TTempFolder;

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// Sends `window` the close request of a window manager's close box, and
// waits for the server to have delivered it to this program's connection.
void SendCloseRequest(QWindow& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.winId());
  message.type = Atom(connection, "WM_PROTOCOLS");
  message.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

// Runs the event loop as the program does, until `window` is hidden or
// `timeoutMs` has passed; true if it was hidden.
bool ClosesWithin(QWidget& window, int timeoutMs) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (!window.isVisible()) loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return !window.isVisible();
}

}  // namespace

class Form1CloseTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TFormFixture> fixture_;
  TTempFolder disc_;
  TTempFolder out_;

 private slots:
  void initTestCase() {
    // Two sheets that touch the default rectangle: the run logs four lines.
    velmora::test::WriteDisc(disc_.path(), {"392754,a", "392755,b"},
                             [](int row, int column) { return std::to_string(row + column); });
  }
  void init() {
    fixture_ = std::make_unique<TFormFixture>();
    QVERIFY(fixture_->WaitUntilActive());
    fixture_->Edit("Edit1")->setText(QString::fromStdString(disc_.str()));
    fixture_->Edit("Edit2")->setText(QString::fromStdString(out_.str()) + "/out");
    QTest::mouseClick(fixture_->Radio("RadioButton3"), Qt::LeftButton);
  }
  void cleanup() { fixture_.reset(); }

  void onAnXDisplay() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

  // The request arrives as the run logs its first line (the index path); the
  // run goes on to its end, with the window open at every line it logs.
  void closeRequestDuringARun() {
    velmora::TForm1& form = fixture_->form();
    QList<bool> visibleAtEachLine;
    connect(fixture_->Memo1(), &QPlainTextEdit::textChanged, this, [&] {
      visibleAtEachLine << form.isVisible();
      if (visibleAtEachLine.size() != 1) return;
      SendCloseRequest(*form.windowHandle());
      QTest::qSleep(100);  // the X event reader has queued the request
    });
    QTest::mouseClick(fixture_->Button1(), Qt::LeftButton);
    QVERIFY(fixture_->Log().endsWith(velmora::test::kFinished + u'\n'));
    QCOMPARE(visibleAtEachLine, QList<bool>(4, true));
    QVERIFY(ClosesWithin(form, 3000));
  }
};

QTEST_MAIN(Form1CloseTest)
#include "form1_close_test.moc"
