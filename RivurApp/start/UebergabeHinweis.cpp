/*
 * Decides whether a start must warn about its hand-over place and, if so, shows one dialog with a
 * single button.
 */
#include "start/UebergabeHinweis.h"

#include "start/EinzelInstanz.h"

#include <QDialog>

namespace UebergabeHinweis {

Dialoge::Frage frage(const QString& text) {
    return {QStringLiteral("uebergabeHinweis"),
            QStringLiteral("Links öffnen ein zweites Fenster"),
            text,
            {{QStringLiteral("ok"), QStringLiteral("OK")}},
            {},
            Dialoge::Frage::Art::warnung};
}

std::optional<Dialoge::Frage> fuer(const EinzelInstanz& instanz, bool belegt, bool lauscht) {
    // Checked first, so a held place or failed listening wins over the shared folder when both
    // apply.
    if (belegt || !lauscht) return frage(instanz.belegtText());
    if (instanz.imGemeinsamenOrdner()) return frage(EinzelInstanz::gemeinsamText);
    return std::nullopt;
}

QPointer<QDialog> zeigen(QWidget& fenster, const EinzelInstanz& instanz, bool belegt, bool lauscht) {
    const auto f = fuer(instanz, belegt, lauscht);
    if (!f) return nullptr;
    // "OK" is the only answer, so the callback ignores it.
    return Dialoge::fragen(&fenster, *f, [](const QString&) {});
}

}  // namespace UebergabeHinweis
