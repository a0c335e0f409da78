#pragma once

#include <QString>

// A farm file and the data dump keep a text one byte a character, in the
// Windows-1252 code page: what the code page lacks cannot come back. So a
// text typed into a field is taken as the file will keep it, and the field
// says what it changed or refuses it, rather than a reopen showing "?":
// - a letter the code page lacks but whose plain letter it holds ("ā", "Ō":
//   the macrons of Māori place names) is kept as that plain letter, and the
//   field says so once;
// - a character with no such letter (a symbol, a letter of another script)
//   refuses the text at the field, naming the character.

// Text as a farm file keeps it: each letter the code page lacks, whose plain
// letter it holds, is that letter ("Māhia" is "Mahia"); the rest stays.
QString CodePageText(const QString& Text);

// The first character of Text that a farm file cannot keep, as itself or as
// a plain letter; empty when there is none.
QString UnkeptCharacter(const QString& Text);

// "'Māhia' is kept as 'Mahia': a farm file has no 'ā'." Typed is the text as
// typed, Kept its CodePageText.
QString PlainLettersMessage(const QString& Typed, const QString& Kept);

// "'M☃hia' cannot be kept: a farm file has no '☃' (U+2603)."
QString UnkeptCharacterMessage(const QString& Typed, const QString& Character);
