/*
 * Holds the settings as two copies, the one being edited and the last one loaded or saved, and
 * works out from them which view, status line and button state the page shows. Setters change the
 * working copy in place and emit `geaendert`, while a load or a discard replaces it whole and
 * emits `standErsetzt` first. Loading, uploading and saving are coroutines that write their
 * results back once the wait is over. An uploaded image only puts its path into the working copy,
 * so it takes a later `speichern` to store it with the settings.
 */
#include "bereiche/expose/ExposeEinstellungenModell.h"

#include "design/HexFarbe.h"
#include "kern/Abgefangen.h"
#include "kern/Text.h"
#include "kern/Uhr.h"
#include "kern/Versuch.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

using namespace std::chrono_literals;

// The catalog is copied into the model, so a later change to the caller's catalog does not reach
// it. The data service, clock and task scope are kept as references and have to outlive the model.
ExposeEinstellungenModell::ExposeEinstellungenModell(Teile teile, QObject* eltern)
    : QObject(eltern), m_daten(teile.daten), m_katalog(teile.katalog), m_uhr(teile.uhr), m_aktionen(teile.aktionen) {}

ExposeEinstellungenModell::Ansicht ExposeEinstellungenModell::ansicht() const {
    // Tested before the error: when a repeated load fails, the form with the earlier working copy
    // stays up instead of the error view.
    if (m_katalog && m_stand) return Ansicht::formular;
    if (m_ladeFehler) return Ansicht::fehler;
    return Ansicht::laedt;
}

QString ExposeEinstellungenModell::text(QString KatalogExposeEinstellungen::Texte::*feld) const {
    return m_katalog ? m_katalog->texte.*feld : QString();
}

bool ExposeEinstellungenModell::hatAenderungen() const {
    return m_stand && m_gespeichert && m_stand->weichtAb(*m_gespeichert);
}

ExposeEinstellungenModell::Status ExposeEinstellungenModell::status() const {
    using T = KatalogExposeEinstellungen::Texte;
    // The message outranks the unsaved state. After a failed save both apply, and the error is
    // shown until a text edit or the next save clears it.
    if (m_meldung) return {*m_meldung, QStringLiteral("exclamationmark.circle"), RivurFarbe::fehler};
    if (hatAenderungen()) return {text(&T::offen), QStringLiteral("circle.dotted"), RivurFarbe::warnung};
    return {text(&T::allesGespeichert), QStringLiteral("checkmark"), RivurFarbe::textLeise};
}

QString ExposeEinstellungenModell::wert(const QString& schluessel) const {
    return m_stand ? m_stand->text(schluessel) : QString();
}

bool ExposeEinstellungenModell::schalter(const QString& schluessel) const {
    return m_stand ? m_stand->schalter(schluessel) : true;
}

void ExposeEinstellungenModell::setzeText(const QString& schluessel, const QString& text) {
    // Remembered before the reset, because clearing a message changes the status line and needs a
    // signal even when the text stays the same.
    const bool mitMeldung = m_meldung.has_value();
    m_meldung.reset();
    // The second test covers a key that has no value yet: a text equal to what `text()` returns
    // for it is still stored.
    if (m_stand && (m_stand->text(schluessel) != text || !m_stand->werte.wert(schluessel))) {
        m_stand->setzeText(schluessel, text);
    } else if (!mitMeldung) {
        // Nothing changed and no message went away, so a control writing back the value it was
        // just given causes no further round of signals.
        return;
    }
    emit geaendert();
}

void ExposeEinstellungenModell::setzeSchalter(const QString& schluessel, bool an) {
    if (!m_stand) return;
    m_stand->setzeSchalter(schluessel, an);
    emit geaendert();
}

QColor ExposeEinstellungenModell::farbe(const QString& schluessel) const {
    return farbeAusHex(wert(schluessel)).value_or(QColor(128, 128, 128));
}

void ExposeEinstellungenModell::setzeFarbe(const QString& schluessel, const QColor& farbe) {
    if (!m_stand || !farbe.isValid()) return;
    m_stand->setzeText(schluessel, hexAusFarbe(farbe));
    emit geaendert();
}

// Both colours must match as text, case included: "#AABBCC" does not match "#aabbcc".
bool ExposeEinstellungenModell::vorlageGewaehlt(const Vorlage& vorlage) const {
    return m_stand && m_stand->text(QStringLiteral("primary_color")) == vorlage.primaer &&
           m_stand->text(QStringLiteral("accent_color")) == vorlage.akzent;
}

void ExposeEinstellungenModell::vorlageWaehlen(const Vorlage& vorlage) {
    if (!m_stand) return;
    m_stand->setzeText(QStringLiteral("primary_color"), vorlage.primaer);
    m_stand->setzeText(QStringLiteral("accent_color"), vorlage.akzent);
    // One signal after both writes, so no listener sees the new primary colour beside the old
    // accent.
    emit geaendert();
}

void ExposeEinstellungenModell::titelseiteWaehlen(const QString& wert) {
    if (!m_stand) return;
    m_stand->setzeText(QStringLiteral("cover_style"), wert);
    emit geaendert();
}

std::optional<QString> ExposeEinstellungenModell::bildPfad(const QString& schluessel) const {
    return nilWennLeer(Text::getrimmt(wert(schluessel)));
}

// Judges the content, not the file name: PNG bytes picked as "foto.jpg" give "png" and
// "image/png". Data not recognised as an image is not refused here but labelled as JPEG.
ExposeEinstellungenModell::Bildtyp ExposeEinstellungenModell::bildtyp(const QByteArray& daten) {
    const QMimeType typ = QMimeDatabase().mimeTypeForData(daten);
    if (typ.isValid() && typ.name().startsWith(QStringLiteral("image/"))) {
        const QString endung = typ.preferredSuffix();
        return {endung.isEmpty() ? QStringLiteral("jpg") : endung, typ.name()};
    }
    return {QStringLiteral("jpg"), QStringLiteral("image/jpeg")};
}

// Every key other than "logo_path" lands in "agents", so a new image key needs its own case here
// if it belongs elsewhere.
QString ExposeEinstellungenModell::bildOrdner(const QString& schluessel) {
    return schluessel == u"logo_path" ? QStringLiteral("logos") : QStringLiteral("agents");
}

void ExposeEinstellungenModell::melden(const QString& text) {
    m_meldung = text;
    m_bildLaedt.reset();
    emit geaendert();
}

void ExposeEinstellungenModell::bildDateiUebernehmen(const QString& schluessel, const QString& datei) {
    const QFileInfo info(datei);
    const QString zuGross = m_katalog && !m_katalog->texte.logoZuGross.isEmpty()
                                ? m_katalog->texte.logoZuGross
                                : KatalogExposeEinstellungen::standardLogoZuGross;
    // The size first: a huge file is never read.
    if (info.exists() && info.size() > KatalogExposeEinstellungen::logoMaxBytes) return melden(zuGross);
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return melden(QStringLiteral("Das Bild konnte nicht gelesen werden: %1").arg(f.errorString()));
    // Reads at most one byte past the limit. A file that grew after the size check arrives with
    // limit + 1 bytes, which is enough for `bildUebernehmen` to refuse it.
    const QByteArray daten = f.read(KatalogExposeEinstellungen::logoMaxBytes + 1);
    if (daten.isEmpty()) return;
    bildUebernehmen(schluessel, daten);
}

void ExposeEinstellungenModell::bildUebernehmen(const QString& schluessel, const QByteArray& daten) {
    if (daten.isEmpty()) return;
    if (daten.size() > KatalogExposeEinstellungen::logoMaxBytes) {
        melden(m_katalog && !m_katalog->texte.logoZuGross.isEmpty() ? m_katalog->texte.logoZuGross
                                                                    : KatalogExposeEinstellungen::standardLogoZuGross);
        return;
    }
    const Bildtyp typ = bildtyp(daten);
    // Holds the key rather than a flag, so it also tells which image is being uploaded.
    m_bildLaedt = schluessel;
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(this,
                       [daten = &m_daten, schluessel, bytes = daten, typ](Empfaenger<ExposeEinstellungenModell> selbst,
                                                                          Abbruch ab) -> QCoro::Task<void> {
                           const auto pfad = co_await versucht(
                               daten->exposeDateiHochladen(bytes, bildOrdner(schluessel), typ.endung, typ.mime, ab));
                           if (!selbst.lebt()) co_return;
                           if (!pfad) {
                               selbst->melden(pfad.fehler().meldung());
                               co_return;
                           }
                           // The working copy is looked up again after the wait, as a load or
                           // `verwerfen` may have replaced it meanwhile; the path goes into the
                           // current one.
                           if (selbst->m_stand) selbst->m_stand->setzeTextOderNull(schluessel, pfad.wert());
                           selbst->m_bildLaedt.reset();
                           emit selbst->geaendert();
                       });
}

void ExposeEinstellungenModell::bildEntfernen(const QString& schluessel) {
    if (!m_stand) return;
    m_stand->setzeTextOderNull(schluessel, std::nullopt);
    emit geaendert();
}

void ExposeEinstellungenModell::laden() {
    // Ends a load still running, so that an older answer cannot overwrite a newer one.
    m_laden.abbrechen();
    m_laden.starten(
        [this](Abbruch ab) -> QCoro::Task<void> {
            // Not wrapped in `versucht`, unlike upload and save: a failure reaches the second
            // function passed to `starten`, which leaves both copies as they were.
            ExposeEinstellungen e = co_await m_daten.exposeEinstellungenLaden(ab);
            m_stand = e;
            m_gespeichert = e;
            m_ladeFehler.reset();
            // Emitted only after both copies are set, since listeners read the model during the
            // signal.
            emit standErsetzt();
            emit geaendert();
        },
        [this](const QString& satz) {
            m_ladeFehler = satz;
            emit geaendert();
        });
}

// Sends a copy taken at the start. If a text is "A" when sent and becomes "B" during the wait, "A"
// becomes the reference and "B" still counts as an unsaved change.
void ExposeEinstellungenModell::speichern() {
    if (!m_stand || !kannSpeichern()) return;
    // Set before the task starts: `kannSpeichern` is false while the button is working, so a
    // second click starts no second save.
    m_knopf = Knopfzustand::arbeitet(QStringLiteral("Wird gespeichert"));
    m_meldung.reset();
    emit geaendert();
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    m_aktionen.starten(
        this,
        [daten = &m_daten, kopie = *m_stand](Empfaenger<ExposeEinstellungenModell> selbst,
                                             Abbruch ab) -> QCoro::Task<void> {
            const std::optional<RivurFehler> fehler =
                (co_await versucht(daten->exposeEinstellungenSpeichern(kopie, ab))).fehlerWennGescheitert();
            if (!selbst.lebt()) co_return;
            ExposeEinstellungenModell& m = *selbst;
            if (fehler) {
                // The reference copy stays untouched on failure, so the changes still count as
                // unsaved and the button can start another attempt.
                m.m_knopf = Knopfzustand::fehler(QStringLiteral("Erneut versuchen"));
                m.m_meldung = fehler->meldung();
                emit m.geaendert();
                co_return;
            }
            // Edits made meanwhile stay unsaved: the reference is the copy that was sent.
            m.m_gespeichert = kopie;
            const QString text = m.text(&KatalogExposeEinstellungen::Texte::gespeichert);
            m.m_knopf = Knopfzustand::fertig(text.isEmpty() ? QStringLiteral("Gespeichert") : text);
            emit m.geaendert();
            m.m_aufgaben.starten([selbst](Abbruch warte) -> QCoro::Task<void> {
                co_await abkuerzbar(selbst->m_uhr.warten(fertigDauer, warte));
                // The button may have moved on during the wait. If a new save starts 1000 ms after
                // this one finished and is still running at 1400 ms, its working state must not be
                // reset to ready.
                if (!selbst.lebt() || selbst->m_knopf.fall() != Knopfzustand::Fall::fertig) co_return;
                selbst->m_knopf = Knopfzustand::bereit();
                emit selbst->geaendert();
            });
        });
}

void ExposeEinstellungenModell::verwerfen() {
    if (!m_gespeichert) return;
    m_stand = m_gespeichert;
    emit standErsetzt();
    emit geaendert();
}
