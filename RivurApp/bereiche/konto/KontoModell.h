#pragma once

#include "konto/KontoSeite.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class AppSitzung;
class Einstellungen;
class Katalog;
class Navigation;

// The account sheet's view model: the header's texts, the rows' titles with their fallbacks,
// the footer, the path the sheet starts on and the sign-out. Made anew each time the sheet opens;
// "RivurKonto" is read then. `gefuellt` names the pages whose screens exist; a start naming
// another page shows the root form.
class KontoModell : public QObject {
    Q_OBJECT
public:
    struct Teile {
        AppSitzung& sitzung;
        Navigation& navigation;
        const Einstellungen& einstellungen;
        const Katalog& katalog;
        bool demo = false;
        std::optional<QString> version;
        QSet<KontoSeite> gefuellt;
        // Signs out in the application's scope, so that it ends when the sheet is gone.
        std::function<void()> abmelden;
    };
    explicit KontoModell(Teile teile, QObject* eltern = nullptr);

    // The signed-in e-mail; none in every state but angemeldet or when the user has none.
    std::optional<QString> email() const;
    QString kopfZeile() const;
    QString artZeile() const;
    // The header's accessibility label.
    QString zugangsName() const;
    QString initialen() const;

    QString portaleTitel() const;
    QString sicherheitTitel() const;
    QString sicherheitHinweis() const;
    QString loeschenTitel() const;
    QString fussText() const;
    // The title of a page in the sheet's navigation bar (the row that leads there).
    QString seitenTitel(KontoSeite seite) const;

    bool gefuellt(KontoSeite seite) const { return m_teile.gefuellt.contains(seite); }
    // The path read from "RivurKonto" when the model was made.
    const QList<KontoSeite>& startPfad() const { return m_startPfad; }
    // The page another part asked for (the open sheet request's start), taken and cleared.
    std::optional<KontoSeite> startNehmen();

    void abmelden();

signals:
    void kopfGeaendert();

private:
    Teile m_teile;
    QList<KontoSeite> m_startPfad;
};
