#include "qsl/emailreport.h"

#include <cstdio>

#include "platform/cp437.h"
#include "util/basic.h"

namespace tav {
namespace {

bool LocalChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+/=?^_`{|}~.-").find(static_cast<char>(c)) != std::string_view::npos;
}
bool DomainChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

// The address around the "@" at at, or "" when there is none: a local
// part and a domain with at least one dot and a letter top-level part.
std::string AddressAt(const std::string& s, size_t at) {
  size_t begin = at;
  while (begin > 0 && LocalChar(static_cast<unsigned char>(s[begin - 1]))) --begin;
  size_t end = at + 1;
  while (end < s.size() && DomainChar(static_cast<unsigned char>(s[end]))) ++end;
  std::string local = s.substr(begin, at - begin);
  std::string domain = s.substr(at + 1, end - at - 1);
  while (!local.empty() && local.front() == '.') local.erase(0, 1);
  while (!domain.empty() && (domain.back() == '.' || domain.back() == '-')) domain.pop_back();
  const size_t dot = domain.rfind('.');
  if (local.empty() || dot == std::string::npos || dot == 0 || dot + 2 > domain.size()) return "";
  for (size_t i = dot + 1; i < domain.size(); ++i)
    if (!((domain[i] >= 'a' && domain[i] <= 'z') || (domain[i] >= 'A' && domain[i] <= 'Z'))) return "";
  return local + "@" + domain;
}

// Header text: no line break or other control character may reach the
// header block.
std::string HeaderSafe(const std::string& s) { return Printable(s); }

}  // namespace

std::string FindEmailAddress(const std::vector<std::string>& texts) {
  for (const std::string& t : texts)
    for (size_t at = t.find('@'); at != std::string::npos; at = t.find('@', at + 1))
      if (std::string a = AddressAt(t, at); !a.empty()) return a;
  return "";
}

bool IsEmailFileName(std::string_view name) {
  const std::string n = ToUpper(Trim(name));
  return n.size() > 4 && n.compare(n.size() - 4, 4, ".EML") == 0;
}

std::string MailDate(const LocalTime& t, int offsetMinutes) {
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Day of the week from the civil date (Sakamoto's method).
  static const int kShift[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  const int y = t.month < 3 ? t.year - 1 : t.year;
  const int wd = (y + y / 4 - y / 100 + y / 400 + kShift[(t.month + 11) % 12] + t.day) % 7;
  char buf[64];
  const int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  std::snprintf(buf, sizeof buf, "%s, %d %s %04d %02d:%02d:%02d %c%02d%02d", kDays[wd], t.day,
                kMonths[(t.month + 11) % 12], t.year, t.hour, t.minute, t.second, offsetMinutes < 0 ? '-' : '+',
                off / 60 % 100, off % 60);
  return buf;
}

std::string EmailMessage(const std::string& to, const std::string& frequency, const std::string& logDate,
                         const std::string& date, const std::vector<std::string>& bodyLines) {
  std::string m;
  m += "To: " + HeaderSafe(to) + "\r\n";
  m += "Subject: " + HeaderSafe(Cp437ToUtf8("Reception report " + Trim(frequency) + " kHz " + Trim(logDate))) + "\r\n";
  m += "Date: " + date + "\r\n";
  m += "MIME-Version: 1.0\r\n";
  m += "Content-Type: text/plain; charset=UTF-8\r\n";
  m += "Content-Transfer-Encoding: 8bit\r\n";
  // Mail clients open a message marked unsent as a draft to send.
  m += "X-Unsent: 1\r\n";
  m += "\r\n";
  for (const std::string& line : bodyLines) m += Cp437ToUtf8(Printable(line)) + "\r\n";
  return m;
}

}  // namespace tav
