/*
 * Builds the sheet's widgets once and from then on mirrors the model into them. User actions go to
 * the model, and its signals come back to one refresh method each: zeilenBauen for a new set of
 * fields, eingabenZeigen for values, zustandZeigen for saving and messages, preisFrageZeigen for
 * the price question. The widgets keep no form state of their own that decides anything; what may
 * be saved or closed is asked of the model each time. Closing and deleting are separate steps,
 * because a save can outlast the visible sheet.
 */
#include "bereiche/angaben/AbschnittBearbeiten.h"

#include "formular/FormularZeilen.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/KnopfSymbol.h"
#include "design/Farbe.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "kern/Uhr.h"
#include "modell/Dialoge.h"
#include "zustand/Navigation.h"
#include "zustand/ObjekteModell.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

AbschnittBearbeiten::AbschnittBearbeiten(KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                                         std::function<void(Objekt)> gespeichert, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(std::move(abschnitt), std::move(objekt), daten, std::move(gespeichert)), m_uhr(uhr) {
    setObjectName(QStringLiteral("abschnittBearbeiten"));
    setWindowTitle(m_modell.abschnitt().titel);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 560);
    resize(540, 640);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);

    // The qualified call goes past the override of reject() below, so this button closes the sheet
    // even with changes or during a save.
    auto* abbrechen = new BlattSchliessen(
        QStringLiteral("Abbrechen"), [this] { QDialog::reject(); }, this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    auto* titel = (new Beschriftung(m_modell.abschnitt().titel, RivurSchrift::ueberschrift, std::nullopt, this))
                      ->benannt(QStringLiteral("titel"));
    m_sichern = new BlattSichern(
        QStringLiteral("Sichern"), false, [this] { m_modell.speichern(); }, m_uhr, this);
    m_sichern->setObjectName(QStringLiteral("sichern"));
    m_sichern->knopf()->setObjectName(QStringLiteral("sichernKnopf"));
    aussen->addWidget(new BlattKopf(titel, abbrechen, m_sichern, this));

    auto* rollen = new QScrollArea(this);
    rollen->setObjectName(QStringLiteral("formular"));
    rollen->setWidgetResizable(true);
    rollen->setFrameShape(QFrame::NoFrame);
    m_rollen = rollen;
    m_inhalt = new QWidget(rollen);
    auto* spalte = new QVBoxLayout(m_inhalt);
    spalte->setContentsMargins(20, 8, 20, 20);
    spalte->setSpacing(20);

    // Project notice of a unit.
    m_projekt = new QWidget(m_inhalt);
    m_projekt->setObjectName(QStringLiteral("projektHinweis"));
    auto* pz = new QVBoxLayout(m_projekt);
    pz->setContentsMargins(0, 0, 0, 0);
    pz->addWidget(symbolEtikett(QStringLiteral("lock"), m_modell.projektHinweis(), RivurSchrift::klein(),
                                RivurFarbe::textLeise, QStringLiteral("projektHinweisText"), m_projekt));
    m_zumProjekt = new QPushButton(m_modell.projektSprungText(), m_projekt);
    textKnopf(m_zumProjekt);
    knopfSymbol(m_zumProjekt, QStringLiteral("arrow.turn.up.left"), RivurFarbe::gold);
    m_zumProjekt->setObjectName(QStringLiteral("zumProjekt"));
    pz->addWidget(m_zumProjekt, 0, Qt::AlignLeft);
    spalte->addWidget(m_projekt);

    auto* gruppenFeld = new QWidget(m_inhalt);
    m_gruppen = new QVBoxLayout(gruppenFeld);
    m_gruppen->setContentsMargins(0, 0, 0, 0);
    m_gruppen->setSpacing(20);
    spalte->addWidget(gruppenFeld);

    m_meldungsFeld = new QWidget(m_inhalt);
    m_meldungsFeld->setObjectName(QStringLiteral("meldungsAbschnitt"));
    auto* mz = new QVBoxLayout(m_meldungsFeld);
    mz->setContentsMargins(0, 0, 0, 0);
    auto* meldungsZeile = new QHBoxLayout;
    meldungsZeile->setSpacing(6);
    auto* symbol = new QLabel(m_meldungsFeld);
    const int s = QFontMetrics(font()).height();
    symbol->setPixmap(QPixmap::fromImage(Symbole::bild(QStringLiteral("exclamationmark.circle"), QSize(s, s),
                                                       RivurFarbe::fehler.jetzt(), devicePixelRatioF())));
    meldungsZeile->addWidget(symbol, 0, Qt::AlignTop);
    m_meldung = new QLabel(m_meldungsFeld);
    m_meldung->setObjectName(QStringLiteral("meldung"));
    // Plain text shows the message literally; with QLabel's default format, text that looks like
    // markup would be rendered as rich text.
    m_meldung->setTextFormat(Qt::PlainText);
    m_meldung->setWordWrap(true);
    fehlerFarbe(m_meldung);
    meldungsZeile->addWidget(m_meldung, 1);
    mz->addLayout(meldungsZeile);
    m_neuLaden = new QPushButton(QStringLiteral("Neu laden und meine Eingaben behalten"), m_meldungsFeld);
    textKnopf(m_neuLaden);
    m_neuLaden->setObjectName(QStringLiteral("neuLaden"));
    m_neuLaden->setFlat(true);
    mz->addWidget(m_neuLaden, 0, Qt::AlignLeft);
    spalte->addWidget(m_meldungsFeld);
    spalte->addStretch(1);
    rollen->setWidget(m_inhalt);
    aussen->addWidget(rollen, 1);

    m_ruetteln = Ruetteleffekt::anbringen(m_inhalt, m_uhr);

    connect(m_zumProjekt, &QPushButton::clicked, &m_modell, &AbschnittBearbeitenModell::zumProjekt);
    connect(m_neuLaden, &QPushButton::clicked, &m_modell, &AbschnittBearbeitenModell::neuLaden);
    connect(&m_modell, &AbschnittBearbeitenModell::felderGeaendert, this, &AbschnittBearbeiten::zeilenBauen);
    connect(&m_modell, &AbschnittBearbeitenModell::eingabenGeaendert, this, &AbschnittBearbeiten::eingabenZeigen);
    connect(&m_modell, &AbschnittBearbeitenModell::zustandGeaendert, this, &AbschnittBearbeiten::zustandZeigen);
    // The counter grows with each failure, so two failures in a row hand over two different values
    // even when their message is the same.
    connect(&m_modell, &AbschnittBearbeitenModell::fehlgeschlagen, this,
            [this] { m_ruetteln->setzeAusloeser(m_modell.fehlerZaehler()); });
    connect(&m_modell, &AbschnittBearbeitenModell::preisFrageGeaendert, this, &AbschnittBearbeiten::preisFrageZeigen);
    // accept() does not pass through the check in reject(). That matters after a save, where the
    // model emits schliessen while it still counts as working.
    connect(&m_modell, &AbschnittBearbeitenModell::schliessen, this, [this] { QDialog::accept(); });
    connect(this, &QDialog::finished, this, &AbschnittBearbeiten::aufraeumenWennFertig);

    // The rows come first, since zeilenBauen also fills them and sets the project notice;
    // zustandZeigen then hides the message area, as there is no message yet.
    zeilenBauen();
    zustandZeigen();
}

AbschnittBearbeiten* AbschnittBearbeiten::oeffnen(KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                                                  std::function<void(Objekt)> gespeichert, QWidget* eltern, Uhr& uhr) {
    auto* blatt =
        new AbschnittBearbeiten(std::move(abschnitt), std::move(objekt), daten, std::move(gespeichert), uhr, eltern);
    // Set only by the two oeffnen functions. A sheet made directly with the constructor stays with
    // its creator and is not deleted on closing.
    blatt->m_selbstLoeschen = true;
    blatt->open();
    return blatt;
}

AbschnittBearbeiten* AbschnittBearbeiten::oeffnen(ObjekteModell& objekte, Navigation& navigation,
                                                  KatalogObjektAbschnitt abschnitt, Objekt objekt, ObjekteDaten& daten,
                                                  std::function<void(Objekt)> gespeichert, QWidget* eltern, Uhr& uhr,
                                                  SchreibDaten* schreiben, std::optional<BausteinZugang> bausteine) {
    // The callbacks below live as long as the sheet, which may outlast both objects. The guarded
    // pointers turn null then: the project question answers with no value, which counts as no, and
    // the jump does nothing.
    QPointer<ObjekteModell> modell(&objekte);
    QPointer<Navigation> nav(&navigation);
    auto* blatt =
        new AbschnittBearbeiten(std::move(abschnitt), std::move(objekt), daten, std::move(gespeichert), uhr, eltern);
    blatt->m_modell.setzeGesamtverkauf([modell](const Objekt& o) -> std::optional<bool> {
        if (!modell) return std::nullopt;
        return modell->projektGesamtverkauf(o);
    });
    blatt->m_modell.setzeProjektOeffnen([nav](QUuid projekt) {
        if (nav) nav->setzeObjektPfad({projekt});
    });
    blatt->m_modell.setzeSchreibDaten(schreiben);
    blatt->m_modell.setzeBausteinZugang(bausteine);
    blatt->zeilenBauen();  // the lock labels read the project answer, the text rows the writing help
    blatt->m_selbstLoeschen = true;
    blatt->open();
    return blatt;
}

void AbschnittBearbeiten::reject() {
    // Escape and the window's close: refused while changed or saving.
    if (!m_modell.darfSchliessen()) return;
    // If the call above returned early the dialog is still visible, and QDialog's close handling
    // then ignores the close event.
    QDialog::reject();
}

void AbschnittBearbeiten::aufraeumenWennFertig() {
    if (!m_selbstLoeschen) return;
    // A save still running finishes first and hands its listing on; the sheet goes afterwards.
    if (!m_modell.arbeitet()) {
        deleteLater();
        return;
    }
    // After a successful save this branch is the usual one: schliessen closes the sheet while
    // arbeitet() is still true, and the zustandGeaendert that follows finds it false and deletes
    // the sheet. With nothing to save, arbeitet() is false at closing and the deletion is
    // scheduled at once.
    connect(&m_modell, &AbschnittBearbeitenModell::zustandGeaendert, this, [this] {
        if (!m_modell.arbeitet() && !isVisible()) deleteLater();
    });
}

void AbschnittBearbeiten::zeilenBauen() {
    ++m_zeilenGebaut;
    // Emptied before the old widgets go, so that eingabenZeigen at the end reaches only the new
    // rows.
    m_zeilen.clear();
    // takeAt hands over the layout item but not its widget, so both are released here. The widget
    // is hidden at once because deleteLater leaves it alive until the event loop runs, where it
    // would otherwise still be seen beside the new cards.
    while (QLayoutItem* e = m_gruppen->takeAt(0)) {
        if (QWidget* w = e->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete e;
    }
    int nummer = 0;
    // Each group is a card of the grouped form, its rows divided by hairlines.
    for (const QList<KatalogObjektAbschnitt::Feld>& gruppe : m_modell.gruppen()) {
        auto* feld = new Karte(12, 0, m_inhalt);
        feld->setObjectName(QStringLiteral("gruppe_") + QString::number(nummer++));
        auto* spalte = new QVBoxLayout(feld);
        spalte->setContentsMargins(16, 10, 16, 10);
        spalte->setSpacing(10);
        // The hairline is placed before each row but the first: a group of three rows gets two
        // lines, a group of one gets none.
        bool erste = true;
        for (const KatalogObjektAbschnitt::Feld& f : gruppe) {
            if (!erste) spalte->addWidget(new Haarlinie(Qt::Horizontal, feld));
            erste = false;
            FeldZeile* zeile = feldZeileBauen(m_modell, f, m_uhr, feld);
            spalte->addWidget(zeile);
            m_zeilen.append(zeile);
        }
        m_gruppen->addWidget(feld);
    }
    // New rows are empty until zeigen() has run, and the save button depends on the same values.
    eingabenZeigen();
}

void AbschnittBearbeiten::eingabenZeigen() {
    for (FeldZeile* z : std::as_const(m_zeilen)) z->zeigen();
    m_sichern->knopf()->setEnabled(m_modell.kannSichern());
    m_projekt->setVisible(m_modell.zeigtProjektHinweis());
    // The notice and the jump text are read again each time, because the answer to the project
    // question can arrive after the widgets were built, as it does in the second oeffnen.
    if (auto* t = m_projekt->findChild<QLabel*>(QStringLiteral("projektHinweisText")))
        t->setText(m_modell.projektHinweis());
    m_zumProjekt->setText(m_modell.projektSprungText());
    // The jump closes the sheet, so it is offered only while there are no changes to lose;
    // zumProjekt in the model checks the same condition.
    m_zumProjekt->setEnabled(m_modell.aenderungen().isEmpty());
}

void AbschnittBearbeiten::zustandZeigen() {
    m_sichern->setzeArbeitet(m_modell.arbeitet());
    // A message that appears is scrolled into view once the form has laid it out: the field
    // typed last may stand far from it.
    const bool neueMeldung = m_modell.meldung().has_value() && m_meldungsFeld->isHidden();
    // Has to come after the isHidden() test above, which would otherwise find the area already
    // shown. A new save attempt clears the message and hides the area, so a repeated failure
    // counts as new and is scrolled to again.
    m_meldungsFeld->setVisible(m_modell.meldung().has_value());
    if (neueMeldung)
        QMetaObject::invokeMethod(
            this, [this] { m_rollen->ensureWidgetVisible(m_meldungsFeld, 0, 16); }, Qt::QueuedConnection);
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    m_neuLaden->setVisible(m_modell.veraltet());
    // Also set in eingabenZeigen: the button depends on the inputs as well as on the running save,
    // and each has its own signal.
    m_sichern->knopf()->setEnabled(m_modell.kannSichern());
}

void AbschnittBearbeiten::preisFrageZeigen() {
    const auto& frage = m_modell.preisFrage();
    if (!frage) {
        // The question was settled in the model, so a dialog still open is closed. Should that
        // reject report an answer, the model ignores it, since its question is already gone.
        if (m_frage && m_frage->isVisible()) m_frage->reject();
        return;
    }
    // One dialog at a time; the QPointer turns null by itself once the dialog is deleted.
    if (m_frage) return;
    const KatalogBasis& basis = m_modell.basis();
    using R = Dialoge::Knopf::Rolle;
    const Dialoge::Frage f{QStringLiteral("preisWechsel"),
                           basis.preisWechsel.titel,
                           basis.wechselText(frage->altesFeld),
                           {{QStringLiteral("preisLoeschen"), basis.preisWechsel.loeschen, R::zerstoerend},
                            {QStringLiteral("preisBehalten"), basis.preisWechsel.behalten, R::annehmen},
                            {QStringLiteral("preisAbbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}},
                           {}};
    // Any answer but the first two discards the question and leaves the marketing type as it was.
    m_frage = Dialoge::fragen(this, f, [this](const QString& antwort) {
        if (antwort == u"preisLoeschen")
            m_modell.preisFrageBeantworten(true);
        else if (antwort == u"preisBehalten")
            m_modell.preisFrageBeantworten(false);
        else
            m_modell.preisFrageVerwerfen();
    });
}
