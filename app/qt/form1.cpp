#include "app/qt/form1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <limits>

#include "app/qt/failure_display.h"
#include "app/qt/group_radio_button.h"
#include "app/qt/qt_cp932.h"
#include "app/qt/run_in_progress.h"
#include "app/qt/stored_frame.h"
#include "app/qt/window_fonts.h"
#include "app/shared/form1_layout.h"
#include "app/shared/form1_request.h"
#include "run/conversion.h"
#include "run/run_failure.h"

namespace velmora {

namespace {

QRect Rect(const form1::TPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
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

}  // namespace

TForm1::TForm1(const TFailureDisplay& failureDisplay)
    : client_(new QWidget),
      Button1(NewControl<QPushButton>(client_, form1::Button1)),
      Edit1(NewControl<QLineEdit>(client_, form1::Edit1)),
      Label1(NewControl<QLabel>(client_, form1::Label1)),
      Label2(NewControl<QLabel>(client_, form1::Label2)),
      Memo1(NewControl<QPlainTextEdit>(client_, form1::Memo1)),
      Label3(NewControl<QLabel>(client_, form1::Label3)),
      Label4(NewControl<QLabel>(client_, form1::Label4)),
      Label5(NewControl<QLabel>(client_, form1::Label5)),
      Y_min(NewControl<QLineEdit>(client_, form1::Y_min)),
      X_min(NewControl<QLineEdit>(client_, form1::X_min)),
      Label6(NewControl<QLabel>(client_, form1::Label6)),
      Y_max(NewControl<QLineEdit>(client_, form1::Y_max)),
      Label7(NewControl<QLabel>(client_, form1::Label7)),
      X_max(NewControl<QLineEdit>(client_, form1::X_max)),
      Label8(NewControl<QLabel>(client_, form1::Label8)),
      Edit2(NewControl<QLineEdit>(client_, form1::Edit2)),
      RadioButton1(NewControl<TGroupRadioButton>(client_, form1::RadioButton1)),
      RadioButton2(NewControl<TGroupRadioButton>(client_, form1::RadioButton2)),
      RadioButton3(NewControl<TGroupRadioButton>(client_, form1::RadioButton3)),
      log_(*Memo1),
      failureDisplay_(failureDisplay) {
  SetUpControls();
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

void TForm1::SetUpControls() {
  SetUpLabel(Label1, form1::Label1);
  SetUpLabel(Label2, form1::Label2);
  SetUpLabel(Label3, form1::Label3);
  SetUpLabel(Label4, form1::Label4);
  SetUpLabel(Label5, form1::Label5);
  SetUpLabel(Label6, form1::Label6);
  SetUpLabel(Label7, form1::Label7);
  SetUpLabel(Label8, form1::Label8);

  SetUpEdit(Edit1, form1::Edit1);
  SetUpEdit(Edit2, form1::Edit2);
  SetUpEdit(Y_min, form1::Y_min);
  SetUpEdit(Y_max, form1::Y_max);
  SetUpEdit(X_min, form1::X_min);
  SetUpEdit(X_max, form1::X_max);

  RadioButton1->setText(Text(form1::RadioButton1.text));
  RadioButton2->setText(Text(form1::RadioButton2.text));
  RadioButton3->setText(Text(form1::RadioButton3.text));

  // Editable, wrapped at its width, no scroll bars, Tab moves the focus on.
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setTabChangesFocus(true);
  Memo1->setPlainText(Text(form1::Memo1.text) + u'\n');

  // A push button outside a dialog clicks on Enter only when auto-default.
  Button1->setText(Text(form1::Button1.text));
  Button1->setAutoDefault(true);
}

void TForm1::SetTabOrder() {
  QWidget* const order[] = {Button1, Memo1, Edit1,        Y_min,        X_min,       Y_max,
                            X_max,   Edit2, RadioButton1, RadioButton2, RadioButton3};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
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
  TRunInProgress run(*this, log_);
  std::optional<ERunFailure> failure;
  try {
    RunConversion(RequestFromControls(), run);
  } catch (const ERunFailure& raised) {
    failure = raised;
  }
  run.EndOfRun();
  if (failure) failureDisplay_.Show(failure->message());
}

void TForm1::RadioButton1Click() { log_.Add(ToCp932(RadioButton1->text())); }

void TForm1::RadioButton2Click() { log_.Add(ToCp932(RadioButton2->text())); }

void TForm1::RadioButton3Click() { log_.Add(ToCp932(RadioButton3->text())); }

TRunRequest TForm1::RequestFromControls() const {
  const TForm1Texts texts{Edit1->text().toStdU16String(), Edit2->text().toStdU16String(),
                          Y_min->text().toStdU16String(), Y_max->text().toStdU16String(),
                          X_min->text().toStdU16String(), X_max->text().toStdU16String()};
  return RequestFromForm1(texts, ChosenFormat(SelectedRadioButton()));
}

std::optional<std::size_t> TForm1::SelectedRadioButton() const {
  const TGroupRadioButton* const group[] = {RadioButton1, RadioButton2, RadioButton3};
  for (std::size_t i = 0; i < std::size(group); ++i)
    if (group[i]->isChecked()) return i;
  return std::nullopt;
}

}  // namespace velmora
