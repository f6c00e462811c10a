// The two written forms of ADIF: the tagged text (.adi) and the XML (.adx).
#include <array>

#include "files/adif.h"
#include "platform/cp437.h"

namespace tav::adif {

namespace {

// Close ASCII forms of code page 437 codes 128-255.
const std::array<const char*, 128> kAscii = {
    "C",  "u",  "e",   "a",  "a",  "a",  "a",  "c",  "e",  "e",  "e",  "i",   "i",  "i",  "A",  "A",   // 128
    "E",  "ae", "AE",  "o",  "o",  "o",  "u",  "u",  "y",  "O",  "U",  "c",   "L",  "Y",  "Pts", "f", // 144
    "a",  "i",  "o",   "u",  "n",  "N",  "a",  "o",  "?",  "-",  "-",  "1/2", "1/4", "!", "<<", ">>", // 160
    "#",  "#",  "#",   "|",  "+",  "+",  "+",  "+",  "+",  "+",  "|",  "+",   "+",  "+",  "+",  "+",   // 176
    "+",  "+",  "+",   "+",  "-",  "+",  "+",  "+",  "+",  "+",  "+",  "+",   "+",  "=",  "+",  "+",   // 192
    "+",  "+",  "+",   "+",  "+",  "+",  "+",  "+",  "+",  "+",  "+",  "#",   "#",  "#",  "#",  "#",   // 208
    "a",  "ss", "G",   "p",  "S",  "s",  "u",  "t",  "F",  "Th", "O",  "d",   "oo", "f",  "e",  "n",   // 224
    "=",  "+-", ">=",  "<=", "(",  ")",  "/",  "~",  "o",  ".",  ".",  "v",   "n",  "2",  "#",  " ",   // 240
};

bool IsAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 128) return false;
  return true;
}

// Characters XML keeps as markup, written as references.
std::string XmlEscape(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

bool HasIntlForm(std::string_view name) {
  return name == "NAME" || name == "COUNTRY" || name == "COMMENT" || name == "NOTES";
}

void AdiField(std::string& out, std::string_view name, std::string_view value) {
  out += '<';
  out += name;
  out += ':';
  out += std::to_string(value.size());
  out += '>';
  out += value;
}

void AdxField(std::string& out, const std::string& name, std::string_view cp437) {
  const std::string app = "APP_TAVORIN_";
  if (name.compare(0, app.size(), app) == 0) {
    out += "<APP PROGRAMID=\"TAVORIN\" FIELDNAME=\"" + name.substr(app.size()) + "\" TYPE=\"" +
           (IsAscii(cp437) ? "S" : "I") + "\">" + XmlEscape(Cp437ToUtf8(cp437)) + "</APP>\r\n";
    return;
  }
  out += "<" + name + ">" + XmlEscape(Cp437ToAscii(cp437)) + "</" + name + ">\r\n";
  if (!IsAscii(cp437) && HasIntlForm(name))
    out += "<" + name + "_INTL>" + XmlEscape(Cp437ToUtf8(cp437)) + "</" + name + "_INTL>\r\n";
}

}  // namespace

std::string Cp437ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c >= 128)
      out += kAscii[c - 128];
    else if (c < 32 && c != '\r' && c != '\n')
      out += ' ';
    else
      out += static_cast<char>(c);
  }
  return out;
}

std::string Header(Form form, std::string_view programVersion, std::string_view created) {
  const std::string version(programVersion), stamp(created);
  if (form == Form::Adx) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n<HEADER>\r\n<ADIF_VER>" + std::string(kAdifVersion) +
           "</ADIF_VER>\r\n<PROGRAMID>" + kProgramId + "</PROGRAMID>\r\n<PROGRAMVERSION>" + XmlEscape(version) +
           "</PROGRAMVERSION>\r\n<CREATED_TIMESTAMP>" + stamp + "</CREATED_TIMESTAMP>\r\n</HEADER>\r\n<RECORDS>\r\n";
  }
  std::string out = "Tavorin " + version + " listening log in ADIF\r\n";
  AdiField(out, "ADIF_VER", kAdifVersion);
  out += "\r\n";
  AdiField(out, "PROGRAMID", kProgramId);
  out += "\r\n";
  AdiField(out, "PROGRAMVERSION", version);
  out += "\r\n";
  AdiField(out, "CREATED_TIMESTAMP", stamp);
  out += "\r\n<EOH>\r\n\r\n";
  return out;
}

std::string RecordText(Form form, const std::vector<Field>& fields) {
  std::string out;
  if (form == Form::Adx) {
    out += "<RECORD>\r\n";
    for (const Field& f : fields) AdxField(out, f.name, f.value);
    out += "</RECORD>\r\n";
    return out;
  }
  for (const Field& f : fields) {
    AdiField(out, f.name, Cp437ToAscii(f.value));
    out += ' ';
  }
  out += "<EOR>\r\n";
  return out;
}

std::string Footer(Form form) { return form == Form::Adx ? "</RECORDS>\r\n</ADX>\r\n" : ""; }

}  // namespace tav::adif
