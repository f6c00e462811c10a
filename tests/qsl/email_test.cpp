#include "qsl/emailreport.h"

#include <gtest/gtest.h>

#include "platform/subprocess.h"

namespace tav {
namespace {

TEST(EmailAddress, FoundInAnyLineWithItsDomain) {
  struct Case {
    std::vector<std::string> texts;
    std::string expected;
  } cases[] = {
      {{"Radio Canada International", "P.O. Box 6000", "E-mail: rci@cbc.ca"}, "rci@cbc.ca"},
      {{"QSL via <qsl.dept@radio-x.example.org>."}, "qsl.dept@radio-x.example.org"},
      {{"mailto:dx.mail+qsl@station.co.uk, thanks"}, "dx.mail+qsl@station.co.uk"},
      {{"Write @ the studio", "no@domain", "a@b.c1"}, ""},
      {{"first@one.net", "second@two.net"}, "first@one.net"},
      {{""}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindEmailAddress(c.texts), c.expected) << c.texts.back();
}

TEST(EmailFileName, EndsInEmlWhateverTheCase) {
  EXPECT_TRUE(IsEmailFileName("RCI.EML"));
  EXPECT_TRUE(IsEmailFileName("rci.eml"));
  EXPECT_FALSE(IsEmailFileName("RCI.TXT"));
  EXPECT_FALSE(IsEmailFileName(".EML"));
  EXPECT_FALSE(IsEmailFileName("EML"));
}

TEST(EmailDate, WeekdayAndOffset) {
  EXPECT_EQ(MailDate({1994, 12, 21, 18, 5, 9, 0}, -300), "Wed, 21 Dec 1994 18:05:09 -0500");
  EXPECT_EQ(MailDate({2000, 2, 29, 0, 0, 0, 0}, 0), "Tue, 29 Feb 2000 00:00:00 +0000");
  EXPECT_EQ(MailDate({2026, 1, 4, 9, 30, 0, 0}, 600), "Sun, 4 Jan 2026 09:30:00 +1000");
  EXPECT_EQ(MailDate({2026, 1, 4, 9, 30, 0, 0}, 330), "Sun, 4 Jan 2026 09:30:00 +0530");
  EXPECT_EQ(MailDate({2026, 1, 4, 9, 30, 0, 0}, -210), "Sun, 4 Jan 2026 09:30:00 -0330");
}

// A mail parser reads the message back as a mail client would.
TEST(EmailMessage, AMailParserReadsHeadersAndTheUtf8Body) {
  const std::string message = EmailMessage("rci@cbc.ca", "     9500", "12-21-94", "Wed, 21 Dec 1994 18:05:09 -0500",
                                           {"Chers amis de RCI,", "", "R\x82" "cepteur : Sony  "});
  const char* script = R"(
import sys, email, email.policy, email.utils
m = email.message_from_bytes(sys.stdin.buffer.read(), policy=email.policy.default)
print(m['To'])
print(m['Subject'])
print(email.utils.parsedate_to_datetime(m['Date']).isoformat())
print(m.get_content_type(), m.get_content_charset(), m.defects == [] and not m.is_multipart())
sys.stdout.write(m.get_content())
)";
  const ProgramRun run = RunProgram({"python3", "-c", script}, message, true);
  ASSERT_TRUE(run.started);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "rci@cbc.ca\n"
            "Reception report 9500 kHz 12-21-94\n"
            "1994-12-21T18:05:09-05:00\n"
            "text/plain utf-8 True\n"
            "Chers amis de RCI,\r\n\r\nRécepteur : Sony  \r\n");
}

}  // namespace
}  // namespace tav
