#pragma once

// Qt's own texts (the context menus of text fields, the file dialog, standard buttons) in German.

class QCoreApplication;

namespace QtTexte {

// Installs Qt's German translation on `app`, once; false when the translation files are not
// installed (Qt's texts then stay English).
bool laden(QCoreApplication& app);

}  // namespace QtTexte
