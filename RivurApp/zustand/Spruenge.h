#pragma once

#include "kern/Aufgaben.h"
#include "mitteilungen/Mitteilung.h"
#include "sprung/Sprung.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QUuid>

#include <optional>

class AnfragenModell;
class AppSitzung;
class Navigation;
class ObjekteModell;
struct Umgebung;

// Links and jumps: addresses from outside ("rivur:" jumps, web links, password-reset links)
// and the moves to a listing, an inquiry or a notification's target.
class Spruenge : public QObject {
    Q_OBJECT
public:
    struct Teile {
        Umgebung& umgebung;
        AppSitzung& sitzung;
        Navigation& navigation;
        ObjekteModell& objekte;
        AnfragenModell& anfragen;
        // The state's tasks (loads after a jump); tests wait on them.
        AufgabenBereich& aufgaben;
    };

    explicit Spruenge(Teile teile, QObject* eltern = nullptr);

    // The message of a password-reset link the authentication service refused.
    static inline const QString resetLinkUngueltig = QStringLiteral(
        "Der Link zum Zurücksetzen ist ungültig oder abgelaufen. Fordere unter „Passwort vergessen?“ einen neuen an.");

    // The waiting link becomes the link sheet when a user is signed in.
    void linkZustellen();
    // An address from outside, as its raw text: a "rivur:" jump first (scheme and host checked
    // before QUrl lower-cases them), else a web link; anything else is ignored.
    void oeffnen(const QString& adresse);
    // Waits in `wartenderSprung` while nobody is signed in.
    void springen(const Sprung& sprung);
    // Takes over the session a password-reset link carries; the loaded data stay only when the
    // same user was signed in. A refused link only sets `linkFehler`.
    QCoro::Task<void> passwortLinkEinloesen(QUrl adresse, Abbruch abbruch = {});
    void objektOeffnen(const QUuid& id);
    // Asks the main window for the listing's own window (one per id; an open one comes forward).
    void objektFensterOeffnen(const QUuid& id) { emit objektFensterGewuenscht(id); }
    // Loads the inquiries first when the id is not among them (a failed load is the model's),
    // then shows it, also when it is still unknown.
    QCoro::Task<void> anfrageOeffnen(std::optional<QUuid> id, bool imKontaktbereich, Abbruch abbruch = {});
    // Closes an account sheet and moves to the target.
    void zielOeffnen(const MitteilungsZiel& ziel, bool imKontaktbereich);

signals:
    void objektFensterGewuenscht(const QUuid& id);

private:
    Teile m_teile;
};
