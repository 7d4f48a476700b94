#pragma once

#include "kern/Aufgaben.h"
#include "mitteilungen/Mitteilung.h"
#include "model/Sitzungsstand.h"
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

    // A link from outside that would sign someone else in (a password-reset link) or move the
    // signed-in user into another office (an invitation) while someone is signed in: it waits
    // for the user's answer. Any web page can hand the desktop a link, so it never acts unasked.
    struct LinkFrage {
        enum class Art { passwort, einladung };
        Art art = Art::passwort;
        // The e-mail of who is signed in, and of the account the link names, where known.
        std::optional<QString> angemeldet;
        std::optional<QString> konto;
        // Counts the questions: the answer to one that was replaced or lapsed does nothing.
        quint64 nummer = 0;
        friend bool operator==(const LinkFrage&, const LinkFrage&) = default;
    };
    // The question waiting for its answer; it lapses when the session changes.
    const std::optional<LinkFrage>& frage() const { return m_frage; }
    // The answer to question `nummer`: `oeffnen` takes the link as it would have been taken
    // signed out; otherwise it is dropped.
    void frageBeantwortet(quint64 nummer, bool oeffnen);

    // The message of a password-reset link the authentication service refused.
    static inline const QString resetLinkUngueltig = QStringLiteral(
        "Der Link zum Zurücksetzen ist ungültig oder abgelaufen. Fordere unter „Passwort vergessen?“ einen neuen an.");

    // The waiting link becomes the link sheet when a user is signed in.
    void linkZustellen();
    // An address from outside, as its raw text: a "rivur:" jump first (scheme and host checked
    // before QUrl lower-cases them), else an https web link; anything else is ignored. A reset or
    // invitation link while someone is signed in becomes the question `frage`.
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
    void frageGeaendert();

private:
    // Whether a session stands (signed in, or its second factor owed).
    bool jemandAngemeldet() const;
    void fragen(const AppLink& link);
    void frageVerwerfen();
    void annehmen(const AppLink& link);

    Teile m_teile;
    std::optional<LinkFrage> m_frage;
    // The link the question is about, and the session it was asked in.
    std::optional<AppLink> m_gefragt;
    std::optional<Sitzungsstand> m_gefragtBei;
    quint64 m_fragen = 0;
};
