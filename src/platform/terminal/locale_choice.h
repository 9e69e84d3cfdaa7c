// The locale of the character set: the user's, or C.UTF-8 where the user's
// names a UTF-8 charset that this system lacks.
#pragma once

// The locale name that LC_CTYPE takes from the environment: the first set
// of LC_ALL, LC_CTYPE and LANG; empty when none is.
const char* environmentCharsetLocale();

// Whether a locale name asks for UTF-8 ("en_US.UTF-8", "de_DE.utf8").
bool namesUtf8Charset(const char* localeName);

// setlocale(LC_CTYPE, ""), falling back to C.UTF-8 when that fails for a
// name that asks for UTF-8, so that boxes and typed characters still work.
void chooseCharsetLocale();

// chooseCharsetLocale the first time only. Only the terminal (its typed
// characters and its glyphs) and the spooler's library go by the locale, so
// a run without a terminal makes the choice just before it opens that
// library, and a run that never does spends nothing on the locale's files.
void chooseCharsetLocaleOnce();
