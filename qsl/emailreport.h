#pragma once
// A reception report as a ready-to-send e-mail message: most stations take
// reports by e-mail, so a report written to a file named "*.EML" for a
// station whose address holds an e-mail address becomes a message that a
// mail client opens as a draft.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tav {

// The first e-mail address in the texts (code page 437), or "".
std::string FindEmailAddress(const std::vector<std::string>& texts);

// Whether a report file name asks for an e-mail message (ends in ".EML",
// letter case ignored).
bool IsEmailFileName(std::string_view name);

// An RFC 5322 date-time for a local time whose offset from UTC is
// offsetMinutes: "Wed, 21 Dec 1994 18:05:09 -0500", "... +0530".
std::string MailDate(const LocalTime& t, int offsetMinutes);

// The whole message in UTF-8 with CR LF line ends: To, Subject ("Reception
// report " + frequency + " kHz " + date), Date, MIME headers for UTF-8 text,
// and the body lines (code page 437).
std::string EmailMessage(const std::string& to, const std::string& frequency, const std::string& logDate,
                         const std::string& date, const std::vector<std::string>& bodyLines);

}  // namespace tav
