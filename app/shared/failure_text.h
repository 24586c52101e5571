// The failure display's text: what the message box shows for a failure that
// left an event handler. The failure's code is not shown.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The text shown for a failure message (CP932): the message decoded, with
// "." appended when it is not empty and its last character lies above
// U+002E, that is anything but a control character, the blank or one of "!"
// to ".". So "ﾌｧｲﾙが見つかりません" is shown with a "." and "I/O ｴﾗｰ (21)"
// as it is.
std::u16string FailureText(std::string_view cp932Message);

// The message (CP932) of the exception being handled; call only inside a
// catch block. An ERunFailure gives its message, any other std::exception its
// what(), anything else the empty text.
std::string CurrentFailureMessage();

}  // namespace velmora
