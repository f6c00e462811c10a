#pragma once
// The reception report writer: the user chooses a reception, a station
// address and a language template on one form, and the filled-in letter
// goes to the printer or to a file (an e-mail message for "*.EML").

namespace tav {

struct State;

void ReportWriter(State& s);

}  // namespace tav
