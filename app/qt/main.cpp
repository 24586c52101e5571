// velmora: opens the one window, Form1, and runs until it is closed.
#include "app/qt/form1.h"
#include "app/qt/velmora_application.h"
#include "host/process_setup.h"

int main(int argc, char** argv) {
  velmora::PrepareProcess();
  velmora::TVelmoraApplication application(argc, argv);
  velmora::TForm1 Form1(application.failureDisplay());
  Form1.show();
  return velmora::TVelmoraApplication::exec();
}
