#include "app/shared/failure_text.h"

#include <exception>

#include "host/cp932.h"
#include "run/run_failure.h"

namespace velmora {

std::u16string FailureText(std::string_view cp932Message) {
  std::u16string text = Cp932ToUtf16(cp932Message);
  if (!text.empty() && text.back() > u'.') text += u'.';
  return text;
}

std::string CurrentFailureMessage() {
  try {
    throw;
  } catch (const ERunFailure& failure) {
    return failure.message();
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return {};
  }
}

}  // namespace velmora
