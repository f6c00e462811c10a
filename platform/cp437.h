#pragma once
// Code page 437: the program's internal character set, one byte per
// character. Every boundary to the outside converts to or from UTF-8.
#include <string>
#include <string_view>

namespace tav {

// The glyph a screen cell shows for a code (symbols below 32 included).
char32_t Cp437Glyph(unsigned char c);

// Text to UTF-8 for files and database columns: bytes below 32 and 127 stay
// control characters, 128-255 become their Unicode forms.
std::string Cp437ToUtf8(std::string_view text);

// UTF-8 to code page 437. A character without a code page 437 form becomes a
// close ASCII form or "?"; bytes that are not valid UTF-8 become "?".
std::string Utf8ToCp437(std::string_view text);

// The code page 437 form of one character: its own code, or a close ASCII
// form ("..." for an ellipsis); empty when it has neither.
std::string Cp437FormOf(char32_t cp);

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// Screen text to UTF-8 using the glyphs (for tests and terminal output).
std::string Cp437GlyphsToUtf8(std::string_view text);

}  // namespace tav
