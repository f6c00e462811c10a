#pragma once
// The reception report writer: the user chooses a reception, a station
// address and a language template on one form, and the filled-in letter
// goes to the printer or to a file (an e-mail message for "*.EML").

#include "log/logform.h"
#include "state/state.h"

namespace tav {

// The log form's parts (the reception is chosen in the results browser,
// at the find pace, and its report mark written back), the profile the
// letter is signed from, and the error trap's question for a printer that
// fails on the way.
void ReportWriter(const LogDesk& desk, const FindPace& pace, const UserProfile& profile, const ErrorTrap& trap);

}  // namespace tav
