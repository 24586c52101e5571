#include "app/qt/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <array>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "app/qt/failure_display.h"
#include "app/qt/group_radio_button.h"
#include "app/qt/qt_cp932.h"
#include "app/qt/run_in_progress.h"
#include "app/qt/stored_frame.h"
#include "app/qt/window_fonts.h"
#include "app/shared/form1_layout.h"
#include "app/shared/form1_request.h"
#include "app/shared/run_in_progress.h"

namespace velmora {

namespace {

QRect Rect(const form1::TPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// A label in the label font, with its text at start, sized to it.
void SetUpLabel(QLabel* label, const form1::TControl& layout) {
  label->setFont(LabelFont());
  label->setTextFormat(Qt::PlainText);
  label->setText(Text(layout.text));
  label->adjustSize();
}

// A single-line text box without a length limit, with its text at start.
void SetUpEdit(QLineEdit* edit, const form1::TControl& layout) {
  edit->setMaxLength(std::numeric_limits<int>::max());
  edit->setText(Text(layout.text));
}

// Editable, wrapped at its width, no scroll bars, Tab moves the focus on;
// its text at start is a line.
void SetUpMemo(QPlainTextEdit* memo, const form1::TControl& layout) {
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setTabChangesFocus(true);
  memo->setPlainText(Text(layout.text) + u'\n');
}

// A push button outside a dialog clicks on Enter only when auto-default.
void SetUpButton(QPushButton* button, const form1::TControl& layout) {
  button->setText(Text(layout.text));
  button->setAutoDefault(true);
}

// A new control of the client area, named and placed by its stored layout.
template <typename Control>
Control* NewControl(QWidget* client, const form1::TControl& layout) {
  auto* control = new Control(client);
  control->setObjectName(
      QString::fromLatin1(layout.name.data(), static_cast<qsizetype>(layout.name.size())));
  control->setGeometry(Rect(layout.place));
  return control;
}

// Adds the control `layout` describes to `client`, of its stored kind and
// with its text at start.
void AddControl(QWidget* client, const form1::TControl& layout) {
  switch (layout.kind) {
    case form1::TControlKind::ckLabel:
      SetUpLabel(NewControl<QLabel>(client, layout), layout);
      break;
    case form1::TControlKind::ckEdit:
      SetUpEdit(NewControl<QLineEdit>(client, layout), layout);
      break;
    case form1::TControlKind::ckMemo:
      SetUpMemo(NewControl<QPlainTextEdit>(client, layout), layout);
      break;
    case form1::TControlKind::ckRadioButton:
      NewControl<TGroupRadioButton>(client, layout)->setText(Text(layout.text));
      break;
    case form1::TControlKind::ckButton:
      SetUpButton(NewControl<QPushButton>(client, layout), layout);
      break;
  }
}

// The client area, with every control of the stored table.
QWidget* NewClient() {
  auto* client = new QWidget;
  for (const form1::TControl& layout : form1::kControls) AddControl(client, layout);
  return client;
}

// The control of `client` named `name`, of the kind the class names.
template <typename Control>
Control* Find(const QWidget* client, std::string_view name) {
  auto* control = client->findChild<Control*>(
      QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())),
      Qt::FindDirectChildrenOnly);
  if (control == nullptr) throw std::logic_error("Form1 has no such control");
  return control;
}

}  // namespace

TForm1::TForm1(const TFailureDisplay& failureDisplay)
    : client_(NewClient()),
      Button1(Find<QPushButton>(client_, "Button1")),
      Memo1(Find<QPlainTextEdit>(client_, "Memo1")),
      Edit1(Find<QLineEdit>(client_, "Edit1")),
      Edit2(Find<QLineEdit>(client_, "Edit2")),
      Y_min(Find<QLineEdit>(client_, "Y_min")),
      Y_max(Find<QLineEdit>(client_, "Y_max")),
      X_min(Find<QLineEdit>(client_, "X_min")),
      X_max(Find<QLineEdit>(client_, "X_max")),
      RadioButton1(static_cast<TGroupRadioButton*>(Find<QRadioButton>(client_, "RadioButton1"))),
      RadioButton2(static_cast<TGroupRadioButton*>(Find<QRadioButton>(client_, "RadioButton2"))),
      RadioButton3(static_cast<TGroupRadioButton*>(Find<QRadioButton>(client_, "RadioButton3"))),
      log_(*Memo1),
      failureDisplay_(failureDisplay) {
  SetUpWindow();
  SetTabOrder();
  ConnectHandlers();
}

void TForm1::SetUpWindow() {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Text(form1::kCaption));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont());
  new TStoredFrame(*this, Rect(form1::kOuterFrame));

  // The client area never shrinks below its controls; the window scrolls.
  const QRect controls = client_->childrenRect();
  client_->setMinimumSize(controls.right() + 1, controls.bottom() + 1);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setWidget(client_);
  setCentralWidget(scroll);
}

void TForm1::SetTabOrder() {
  const std::array<std::string_view, form1::kTabStops>& order = form1::kTabOrder;
  for (std::size_t i = 1; i < order.size(); ++i)
    setTabOrder(Find<QWidget>(client_, order[i - 1]), Find<QWidget>(client_, order[i]));
  Button1->setFocus();
}

template <typename Sender, typename Signal, typename Handler>
void TForm1::Handle(Sender* sender, Signal signal, Handler handler) {
  connect(sender, signal, this,
          [this, handler](bool value) { failureDisplay_.Catch([&] { handler(value); }); });
}

void TForm1::ConnectHandlers() {
  Handle(Button1, &QPushButton::clicked, [this](bool) { Button1Click(); });
  Handle(RadioButton1, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioButton1Click();
  });
  Handle(RadioButton2, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioButton2Click();
  });
  Handle(RadioButton3, &QRadioButton::toggled, [this](bool on) {
    if (on) RadioButton3Click();
  });
}

void TForm1::Button1Click() {
  // The run's failure is shown while the run still holds the window's close
  // request, so a close request made during the run waits until the box is
  // closed as well. Input is dropped during the run only: the box takes it.
  TQtRunInProgress run(*this, log_);
  if (const auto failure = RunToEnd(RequestFromControls(), run))
    failureDisplay_.Show(failure->message());
}

void TForm1::RadioButton1Click() { log_.Add(ToCp932(RadioButton1->text())); }

void TForm1::RadioButton2Click() { log_.Add(ToCp932(RadioButton2->text())); }

void TForm1::RadioButton3Click() { log_.Add(ToCp932(RadioButton3->text())); }

TRunRequest TForm1::RequestFromControls() const {
  const TForm1Texts texts{.dataRoot = Edit1->text().toStdU16String(),
                          .baseName = Edit2->text().toStdU16String(),
                          .Y_min = Y_min->text().toStdU16String(),
                          .Y_max = Y_max->text().toStdU16String(),
                          .X_min = X_min->text().toStdU16String(),
                          .X_max = X_max->text().toStdU16String()};
  return RequestFromForm1(texts, ChosenFormat(SelectedRadioButton()));
}

std::optional<std::size_t> TForm1::SelectedRadioButton() const {
  const TGroupRadioButton* const group[] = {RadioButton1, RadioButton2, RadioButton3};
  for (std::size_t i = 0; i < std::size(group); ++i)
    if (group[i]->isChecked()) return i;
  return std::nullopt;
}

}  // namespace velmora
