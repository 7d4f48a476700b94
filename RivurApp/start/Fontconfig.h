#pragma once

#include <fontconfig/fontconfig.h>

// fontconfig's configuration for the start. FcInit parses the rule files twice: the ones the
// configuration includes, and then every file of the template folder once more, only for the
// descriptions its listing tool shows. Half of its time goes to that second pass.
namespace Fontconfig {

// The configuration as FcInit builds it, without the second pass: the default file (or the one
// FONTCONFIG_FILE names; `datei` where given) with what it includes, and the fonts. nullptr where
// that file does not load or names no cache folder: FcInit then falls back on its built-in
// configuration as before.
FcConfig* laden(const char* datei = nullptr);

// Makes `laden`'s configuration the current one, so that Qt's FcInit finds it and returns at
// once; where it gives none, calls FcInit itself.
void einrichten();

}  // namespace Fontconfig
