// Reading ADIF as other loggers write it: field names in any case, lengths
// in bytes or in characters, type indicators, a header or none, CR LF or
// LF, UTF-8 or Latin-1 text, and the XML form. The input is read a block at
// a time and handed out a record at a time, so a file of any size takes
// the memory of one record.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "files/adif.h"
#include "platform/cp437.h"

namespace tav::adif {

namespace {

constexpr size_t kBlock = 1 << 20;
// How far a tag's closing ">" is looked for: no field's name and length
// take more.
constexpr size_t kTagReach = 4096;
// How far into the file a free-text header's "<EOH>" is looked for.
constexpr size_t kHeaderReach = 1 << 20;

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

std::string DecodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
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

// Appends to a value up to the most any field is kept with.
void AppendCapped(std::string& to, std::string_view more) {
  if (to.size() < kMaxValueBytes) to.append(more.substr(0, kMaxValueBytes - to.size()));
}

}  // namespace

// The input as a window of bytes: buf_ holds the input from offset base_
// on; pos_ is where reading stands in it. Lines are counted as the window
// moves on, so that a position's line is known without the text before it.
struct Reader::Impl {
  explicit Impl(Source s) : source(std::move(s)) {}

  Source source;
  std::string buf;
  size_t pos = 0;
  bool eof = false;
  uint64_t base = 0;
  size_t lineScan = 0;  // lines counted up to here in buf
  int line = 1;

  enum class Form { Unknown, Adi, Adx } form = Form::Unknown;

  // The record being read.
  Entry cur;
  // XML state.
  bool inRecord = false, collecting = false;
  std::string field, fieldElement, text, raw;
  int fieldLine = 0;

  // ---- the window

  // Reads the next block onto the window.
  bool More() {
    if (eof) return false;
    const size_t have = buf.size();
    buf.resize(have + kBlock);
    const size_t got = source(buf.data() + have, kBlock);
    buf.resize(have + got);
    if (got == 0) eof = true;
    return got > 0;
  }

  // Forgets the input before pos once there is a block of it; only where
  // no other place in the window is held.
  void Compact() {
    if (pos < kBlock) return;
    LineAt(pos);
    buf.erase(0, pos);
    base += pos;
    lineScan -= pos;
    pos = 0;
  }

  // Makes the input up to offset end available; false when it ends before.
  bool Ensure(size_t end) {
    while (buf.size() < end)
      if (!More()) return false;
    return true;
  }

  // The line of the input at offset p (p never goes back).
  int LineAt(size_t p) {
    for (; lineScan < p; ++lineScan) {
      const char c = buf[lineScan];
      if (c == '\n' || (c == '\r' && (lineScan + 1 >= buf.size() || buf[lineScan + 1] != '\n'))) ++line;
    }
    return line;
  }

  // The offset of c at or after from, reading on as needed but looking at
  // most reach bytes ahead; npos when it is not there.
  size_t FindChar(char c, size_t from, size_t reach) {
    for (;;) {
      const size_t stop = std::min(buf.size(), from + reach);
      if (from < stop) {
        const void* hit = std::memchr(buf.data() + from, c, stop - from);
        if (hit) return static_cast<size_t>(static_cast<const char*>(hit) - buf.data());
      }
      if (buf.size() >= from + reach || !More()) return std::string::npos;
    }
  }

  // The next "<" from pos on; what lies before it is passed over.
  size_t NextTag() {
    for (;;) {
      const void* hit = std::memchr(buf.data() + pos, '<', buf.size() - pos);
      if (hit) return static_cast<size_t>(static_cast<const char*>(hit) - buf.data());
      pos = buf.size();
      Compact();
      if (!More()) return std::string::npos;
    }
  }

  // Reads on from pos to the end of `end` (the text before it goes to
  // sink, at most kMaxValueBytes of it kept by the sink); pos ends after it.
  // False when the input ends first.
  template <typename Sink>
  bool Through(std::string_view end, Sink&& sink) {
    for (;;) {
      const size_t at = std::string_view(buf).find(end, pos);
      if (at != std::string::npos) {
        sink(std::string_view(buf).substr(pos, at - pos));
        pos = at + end.size();
        return true;
      }
      // Keep what could be the start of `end`; hand on the rest.
      const size_t keep = std::min(buf.size() - pos, end.size() - 1);
      sink(std::string_view(buf).substr(pos, buf.size() - pos - keep));
      pos = buf.size() - keep;
      Compact();
      if (!More()) {
        pos = buf.size();
        return false;
      }
    }
  }

  // Skips n bytes from pos on (less when the input ends).
  void Skip(uint64_t n) {
    while (n > 0) {
      if (pos == buf.size()) {
        Compact();
        if (!More()) return;
      }
      const size_t step = static_cast<size_t>(std::min<uint64_t>(n, buf.size() - pos));
      pos += step;
      n -= step;
    }
  }

  bool BlankUpToTag(size_t from) {
    const size_t lt = FindChar('<', from, kTagReach);
    if (lt == std::string::npos && !eof) return false;  // too far to tell
    const size_t stop = lt == std::string::npos ? buf.size() : lt;
    for (size_t p = from; p < stop; ++p)
      if (buf[p] != ' ' && buf[p] != '\t' && buf[p] != '\r' && buf[p] != '\n') return false;
    return true;
  }

  // ---- the start: which form, and the text form's header

  void Start() {
    Ensure(3);
    if (buf.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    size_t p = pos;
    for (;; ++p) {
      if (p >= buf.size() && !Ensure(p + 1)) break;
      if (buf[p] != ' ' && buf[p] != '\t' && buf[p] != '\r' && buf[p] != '\n') break;
    }
    Ensure(p + 5);
    const std::string_view s(buf);
    if (StartsWithNoCase(s, p, "<?xml") || StartsWithNoCase(s, p, "<ADX")) {
      form = Form::Adx;
      return;
    }
    form = Form::Adi;
    // A header starts with anything but "<"; its free text may hold "<".
    if (pos < buf.size() && buf[pos] != '<') {
      Ensure(pos + kHeaderReach);
      for (size_t q = std::string_view(buf).find('<', pos); q != std::string::npos && q < pos + kHeaderReach;
           q = std::string_view(buf).find('<', q + 1)) {
        if (StartsWithNoCase(buf, q, "<EOH>")) {
          pos = q + 5;
          break;
        }
      }
    }
  }

  // ---- the text form

  bool NextAdi(Entry& out) {
    for (;;) {
      Compact();
      const size_t lt = NextTag();
      if (lt == std::string::npos) break;
      const size_t gt = FindChar('>', lt, kTagReach);
      if (gt == std::string::npos) {
        if (eof && buf.find('>', lt) == std::string::npos) break;
        pos = lt + 1;  // a stray "<" in free text
        continue;
      }
      const std::string tag = UpperText(std::string_view(buf).substr(lt + 1, gt - lt - 1));
      if (tag == "EOR" || tag == "EOH") {
        pos = gt + 1;
        if (tag == "EOR" && !cur.fields.empty()) {
          out = std::move(cur);
          cur = Entry{};
          return true;
        }
        cur = Entry{};
        continue;
      }
      const size_t colon = tag.find(':');
      const std::string name = tag.substr(0, colon);
      std::string len = colon == std::string::npos ? "" : tag.substr(colon + 1);
      len = len.substr(0, len.find(':'));  // a type indicator follows
      const bool wellFormed = !name.empty() && !len.empty() && len.size() < 9 &&
                              name.find_first_of(" \t\r\n<,") == std::string::npos &&
                              std::all_of(len.begin(), len.end(), [](char c) { return c >= '0' && c <= '9'; });
      if (!wellFormed) {
        pos = lt + 1;
        continue;
      }
      const int at = LineAt(lt);
      if (cur.fields.empty()) cur.line = at;
      const size_t n = static_cast<size_t>(std::atol(len.c_str()));
      const size_t start = gt + 1;
      if (n > kMaxValueBytes) {
        // Only the beginning of a value this long can be kept; the rest is
        // read past as the length says.
        Ensure(start + kMaxValueBytes);
        const size_t end = std::min(start + kMaxValueBytes, buf.size());
        cur.fields.push_back({name, AsUtf8(std::string_view(buf).substr(start, end - start)), at});
        pos = end;
        Skip(n - (end - start));
        continue;
      }
      Ensure(start + 4 * n + 1);
      const size_t byteEnd = std::min(start + n, buf.size());
      size_t charEnd = start;
      for (size_t k = 0; k < n && charEnd < buf.size(); ++k) {
        const size_t step = Utf8Length(buf, charEnd);
        charEnd += step ? step : 1;
      }
      // The length counts bytes by the standard; some loggers count
      // characters of UTF-8 text. The count that ends where the next field
      // begins is the one meant.
      size_t end = byteEnd;
      if (charEnd != byteEnd) {
        const bool splitsCharacter = byteEnd < buf.size() && IsContinuation(static_cast<unsigned char>(buf[byteEnd]));
        if (splitsCharacter || (!BlankUpToTag(byteEnd) && BlankUpToTag(charEnd))) end = charEnd;
      }
      cur.fields.push_back({name, AsUtf8(std::string_view(buf).substr(start, end - start)), at});
      pos = end;
    }
    pos = buf.size();
    if (cur.fields.empty()) return false;
    out = std::move(cur);  // a last record without <EOR>
    cur = Entry{};
    return true;
  }

  // ---- the XML form

  void EndText() {
    if (collecting) AppendCapped(text, DecodeEntities(raw));
    raw.clear();
  }

  bool NextAdx(Entry& out) {
    for (;;) {
      // Text up to the next tag, gathered for the field being read.
      const bool found = Through("<", [&](std::string_view t) {
        if (collecting) AppendCapped(raw, t);
      });
      if (!found) return false;
      EndText();
      const size_t lt = pos - 1;
      Ensure(lt + 9);
      if (buf.compare(lt, 4, "<!--") == 0) {
        pos = lt + 4;
        Through("-->", [](std::string_view) {});
        continue;
      }
      if (buf.compare(lt, 9, "<![CDATA[") == 0) {
        pos = lt + 9;
        Through("]]>", [&](std::string_view t) {
          if (collecting) AppendCapped(text, t);
        });
        continue;
      }
      size_t gt = FindChar('>', lt, kTagReach);
      if (gt == std::string::npos) {
        if (eof) return false;
        continue;  // not a tag: read on after its "<"
      }
      const int tagLine = LineAt(lt);
      pos = gt + 1;
      std::string_view tag = std::string_view(buf).substr(lt + 1, gt - lt - 1);
      if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
      const bool closing = tag[0] == '/';
      const bool selfClosing = !closing && tag.back() == '/';
      if (closing) tag.remove_prefix(1);
      if (selfClosing) tag.remove_suffix(1);
      const size_t nameEnd = tag.find_first_of(" \t\r\n");
      const std::string name = UpperText(tag.substr(0, nameEnd));
      if (closing) {
        if (collecting && name == fieldElement) {
          cur.fields.push_back({field, std::move(text), fieldLine});
          text.clear();
          collecting = false;
        } else if (name == "RECORD" && inRecord) {
          inRecord = false;
          collecting = false;
          if (!cur.fields.empty()) {
            out = std::move(cur);
            cur = Entry{};
            return true;
          }
          cur = Entry{};
        }
        continue;
      }
      if (name == "RECORD") {
        inRecord = true;
        collecting = false;
        cur = Entry{};
        cur.line = tagLine;
        continue;
      }
      if (!inRecord || collecting) continue;
      field = name;
      if (name == "APP")
        field = "APP_" + UpperText(Attribute(tag, "PROGRAMID")) + "_" + UpperText(Attribute(tag, "FIELDNAME"));
      else if (name == "USERDEF")
        field = UpperText(Attribute(tag, "FIELDNAME"));
      fieldElement = name;
      fieldLine = tagLine;
      text.clear();
      if (selfClosing)
        cur.fields.push_back({field, "", fieldLine});
      else
        collecting = true;
    }
  }
};

Reader::Reader(Source source) : impl_(std::make_unique<Impl>(std::move(source))) {}

Reader::~Reader() = default;

bool Reader::Next(Entry& out) {
  Impl& r = *impl_;
  if (r.form == Impl::Form::Unknown) r.Start();
  return r.form == Impl::Form::Adx ? r.NextAdx(out) : r.NextAdi(out);
}

uint64_t Reader::BytesRead() const { return impl_->base + impl_->pos; }

std::vector<Entry> Parse(std::string_view data) {
  size_t at = 0;
  Reader reader([&](char* to, size_t n) {
    const size_t k = std::min(n, data.size() - at);
    std::memcpy(to, data.data() + at, k);
    at += k;
    return k;
  });
  std::vector<Entry> out;
  Entry e;
  while (reader.Next(e)) out.push_back(std::move(e));
  return out;
}

}  // namespace tav::adif
