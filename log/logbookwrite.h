#pragma once
// Writing the working record to the logbook from a form: a logbook that
// another program holds locked is waited for (the user sees that it is
// busy and may wait again or give up); a write that fails for any other
// reason keeps the reception in UNSAVED.TXT and then goes on to the error
// trap.
#include <functional>

namespace tav {

struct State;

// True when the write was done; false when the user gave up waiting for a
// locked logbook (nothing was written, the form keeps what was typed).
bool WriteToLogbook(State& s, const std::function<void()>& write);

}  // namespace tav
