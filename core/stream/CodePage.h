#pragma once

#include <cstdint>
#include <optional>

// The Windows-1252 code page a farm file and the dump write text in, one
// byte a character (Stream.h).

// The Windows-1252 byte of a character, if the code page holds it.
std::optional<std::uint8_t> CodePageByte(char32_t Char);

// The plain letter of a letter with marks that the code page lacks ("a" for
// "ā", "O" for "Ō"): the letter its canonical decomposition starts with,
// when the rest are marks and the code page holds it; 0 for any other
// character.
char32_t PlainLetterOf(char32_t Char);
