// Reading ADIF as other loggers write it: field names in any case, lengths
// in bytes or in characters, type indicators, a header or none, CR LF or
// LF, UTF-8 or Latin-1 text, and the XML form.
#include <algorithm>
#include <cstdlib>

#include "files/adif.h"
#include "platform/cp437.h"

namespace tav::adif {

namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

bool StartsWithNoCase(std::string_view s, size_t pos, std::string_view what) {
  if (pos + what.size() > s.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (Upper(s[pos + i]) != Upper(what[i])) return false;
  return true;
}

size_t FindNoCase(std::string_view s, std::string_view what, size_t from) {
  for (size_t p = s.find('<', from); p != std::string_view::npos; p = s.find('<', p + 1))
    if (StartsWithNoCase(s, p, what)) return p;
  return std::string_view::npos;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at p, or 0.
size_t Utf8Length(std::string_view s, size_t p) {
  const auto c = static_cast<unsigned char>(s[p]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (n == 0 || p + n > s.size()) return 0;
  for (size_t i = 1; i < n; ++i)
    if (!IsContinuation(static_cast<unsigned char>(s[p + i]))) return 0;
  return n;
}

bool ValidUtf8(std::string_view s) {
  for (size_t p = 0; p < s.size();) {
    const size_t n = Utf8Length(s, p);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

// Text that is not UTF-8 is taken as Latin-1, as older loggers write it.
std::string AsUtf8(std::string_view s) {
  if (ValidUtf8(s)) return std::string(s);
  std::string out;
  for (unsigned char c : s) AppendUtf8(out, c);
  return out;
}

class Lines {
 public:
  explicit Lines(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
      if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) starts_.push_back(i + 1);
  }
  int At(size_t pos) const {
    return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), pos) - starts_.begin()) + 1;
  }

 private:
  std::vector<size_t> starts_;
};

bool BlankUpToTag(std::string_view s, size_t from) {
  for (size_t p = from; p < s.size() && s[p] != '<'; ++p)
    if (s[p] != ' ' && s[p] != '\t' && s[p] != '\r' && s[p] != '\n') return false;
  return true;
}

std::vector<Entry> ParseAdi(std::string_view s) {
  const Lines lines(s);
  std::vector<Entry> out;
  size_t pos = 0;
  // A header starts with anything but "<"; its free text may hold "<".
  if (!s.empty() && s[0] != '<') {
    const size_t eoh = FindNoCase(s, "<EOH>", 0);
    if (eoh != std::string_view::npos) pos = eoh + 5;
  }
  Entry cur;
  while (true) {
    const size_t lt = s.find('<', pos);
    if (lt == std::string_view::npos) break;
    const size_t gt = s.find('>', lt);
    if (gt == std::string_view::npos) break;
    const std::string spec = UpperText(s.substr(lt + 1, gt - lt - 1));
    if (spec == "EOR" || spec == "EOH") {
      if (spec == "EOR" && !cur.fields.empty()) out.push_back(std::move(cur));
      cur = Entry{};
      pos = gt + 1;
      continue;
    }
    const size_t colon = spec.find(':');
    const std::string name = spec.substr(0, colon);
    std::string len = colon == std::string::npos ? "" : spec.substr(colon + 1);
    len = len.substr(0, len.find(':'));  // a type indicator follows
    const bool wellFormed = !name.empty() && !len.empty() && len.size() < 9 &&
                            name.find_first_of(" \t\r\n<,") == std::string::npos &&
                            std::all_of(len.begin(), len.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!wellFormed) {
      pos = lt + 1;
      continue;
    }
    const size_t n = static_cast<size_t>(std::atol(len.c_str()));
    const size_t start = gt + 1;
    const size_t byteEnd = std::min(start + n, s.size());
    size_t charEnd = start;
    for (size_t k = 0; k < n && charEnd < s.size(); ++k) {
      const size_t step = Utf8Length(s, charEnd);
      charEnd += step ? step : 1;
    }
    // The length counts bytes by the standard; some loggers count
    // characters of UTF-8 text. The count that ends where the next field
    // begins is the one meant.
    size_t end = byteEnd;
    if (charEnd != byteEnd) {
      const bool splitsCharacter = byteEnd < s.size() && IsContinuation(static_cast<unsigned char>(s[byteEnd]));
      if (splitsCharacter || (!BlankUpToTag(s, byteEnd) && BlankUpToTag(s, charEnd))) end = charEnd;
    }
    if (cur.fields.empty()) cur.line = lines.At(lt);
    cur.fields.push_back({name, AsUtf8(s.substr(start, end - start)), lines.At(lt)});
    pos = end;
  }
  if (!cur.fields.empty()) out.push_back(std::move(cur));  // a last record without <EOR>
  return out;
}

std::string DecodeEntities(std::string_view s) {
  std::string out;
  for (size_t p = 0; p < s.size(); ++p) {
    if (s[p] != '&') {
      out += s[p];
      continue;
    }
    const size_t semi = s.find(';', p);
    if (semi == std::string_view::npos || semi - p > 10) {
      out += '&';
      continue;
    }
    const std::string ent(s.substr(p + 1, semi - p - 1));
    if (ent == "amp") out += '&';
    else if (ent == "lt") out += '<';
    else if (ent == "gt") out += '>';
    else if (ent == "quot") out += '"';
    else if (ent == "apos") out += '\'';
    else if (ent.size() > 1 && ent[0] == '#') {
      const bool hex = ent[1] == 'x' || ent[1] == 'X';
      const long cp = std::strtol(ent.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
      if (cp > 0 && cp < 0x110000) AppendUtf8(out, static_cast<char32_t>(cp));
    } else {
      out += s.substr(p, semi - p + 1);
    }
    p = semi;
  }
  return out;
}

// Attribute value of a start tag's text, "" when absent.
std::string Attribute(std::string_view tag, std::string_view name) {
  for (size_t p = 0; p < tag.size(); ++p) {
    if (!StartsWithNoCase(tag, p, name)) continue;
    if (p > 0 && tag[p - 1] != ' ' && tag[p - 1] != '\t' && tag[p - 1] != '\r' && tag[p - 1] != '\n') continue;
    size_t q = p + name.size();
    while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t')) ++q;
    if (q >= tag.size() || tag[q] != '=') continue;
    ++q;
    while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t')) ++q;
    if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) continue;
    const size_t close = tag.find(tag[q], q + 1);
    if (close == std::string_view::npos) return "";
    return DecodeEntities(tag.substr(q + 1, close - q - 1));
  }
  return "";
}

std::vector<Entry> ParseAdx(std::string_view s) {
  const Lines lines(s);
  std::vector<Entry> out;
  Entry cur;
  bool inRecord = false;
  std::string field, fieldElement, text;
  int fieldLine = 0;
  bool collecting = false;
  size_t pos = 0;
  while (pos < s.size()) {
    const size_t lt = s.find('<', pos);
    if (collecting) text += DecodeEntities(s.substr(pos, lt == std::string_view::npos ? s.npos : lt - pos));
    if (lt == std::string_view::npos) break;
    if (s.compare(lt, 4, "<!--") == 0) {
      const size_t e = s.find("-->", lt + 4);
      pos = e == std::string_view::npos ? s.size() : e + 3;
      continue;
    }
    if (s.compare(lt, 9, "<![CDATA[") == 0) {
      const size_t e = s.find("]]>", lt + 9);
      if (collecting) text += s.substr(lt + 9, (e == std::string_view::npos ? s.size() : e) - lt - 9);
      pos = e == std::string_view::npos ? s.size() : e + 3;
      continue;
    }
    const size_t gt = s.find('>', lt);
    if (gt == std::string_view::npos) break;
    pos = gt + 1;
    std::string_view tag = s.substr(lt + 1, gt - lt - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    const bool closing = tag[0] == '/';
    const bool selfClosing = !closing && tag.back() == '/';
    if (closing) tag.remove_prefix(1);
    if (selfClosing) tag.remove_suffix(1);
    const size_t nameEnd = tag.find_first_of(" \t\r\n");
    const std::string name = UpperText(tag.substr(0, nameEnd));
    if (closing) {
      if (collecting && name == fieldElement) {
        cur.fields.push_back({field, text, fieldLine});
        collecting = false;
      } else if (name == "RECORD" && inRecord) {
        if (!cur.fields.empty()) out.push_back(std::move(cur));
        cur = Entry{};
        inRecord = false;
        collecting = false;
      }
      continue;
    }
    if (name == "RECORD") {
      inRecord = true;
      collecting = false;
      cur = Entry{};
      cur.line = lines.At(lt);
      continue;
    }
    if (!inRecord || collecting) continue;
    field = name;
    if (name == "APP")
      field = "APP_" + UpperText(Attribute(tag, "PROGRAMID")) + "_" + UpperText(Attribute(tag, "FIELDNAME"));
    else if (name == "USERDEF")
      field = UpperText(Attribute(tag, "FIELDNAME"));
    fieldElement = name;
    fieldLine = lines.At(lt);
    text.clear();
    if (selfClosing)
      cur.fields.push_back({field, "", fieldLine});
    else
      collecting = true;
  }
  return out;
}

}  // namespace

std::vector<Entry> Parse(std::string_view data) {
  if (data.size() >= 3 && data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.remove_prefix(3);
  size_t p = 0;
  while (p < data.size() && (data[p] == ' ' || data[p] == '\t' || data[p] == '\r' || data[p] == '\n')) ++p;
  if (StartsWithNoCase(data, p, "<?xml") || StartsWithNoCase(data, p, "<ADX")) return ParseAdx(data);
  return ParseAdi(data);
}

}  // namespace tav::adif
