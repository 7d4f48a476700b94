/*
 * Turns the fields of an import job into rows for display and creates a listing from them. The
 * fields are taken from the job once, in the constructor; rows, counts and the form all derive
 * from that copy. Button state and message are the state that changes, and both go through setters
 * that are given the matching signal. Creation runs as a coroutine in a scope passed in from
 * outside, so it can finish after the model is gone; success ends in the callback with the new id,
 * failure in a message and a button that reports it.
 */
#include "bereiche/neu/ImportPruefenModell.h"

#include "katalog/Katalog.h"
#include "kern/Text.h"
#include "kern/Versuch.h"
#include "kern/WennAnders.h"
#include "model/DatenPatch.h"
#include "zustand/ImportModell.h"

#include <cmath>

const QStringList& ImportPruefenModell::anzeigeFelder() {
    static const QStringList f{QStringLiteral("objectTitle"),   QStringLiteral("adresse"),
                               QStringLiteral("purchasePrice"), QStringLiteral("coldRent"),
                               QStringLiteral("livingArea"),    QStringLiteral("plotArea"),
                               QStringLiteral("rooms"),         QStringLiteral("yearBuilt")};
    return f;
}

// These keys appear together in the row "adresse". restAnzahl needs them as well, or street,
// postal code and city would be counted as further fields although they are shown.
const QStringList& ImportPruefenModell::adressFelder() {
    static const QStringList f{QStringLiteral("street"), QStringLiteral("postalCode"), QStringLiteral("city")};
    return f;
}

// The fields are read from m_teile, not from the parameter, which has already been moved from.
// This relies on m_teile being declared before m_felder in the class.
ImportPruefenModell::ImportPruefenModell(Teile teile, AufgabenBereich& bereich, QObject* eltern)
    : QObject(eltern), m_teile(std::move(teile)), m_felder(m_teile.job.felder()), m_aufgaben(bereich) {}

std::optional<QString> ImportPruefenModell::wertText(const JSONWert& wert) {
    if (const auto t = wert.textWert()) return *t;
    const std::optional<double> zahl = wert.alsZahl();
    if (!zahl || !std::isfinite(*zahl)) return std::nullopt;
    QString text = Text::deutsch().toString(*zahl, 'f', 3);
    // Up to three fraction digits, trailing zeros dropped.
    const QChar komma = Text::deutsch().decimalPoint().at(0);
    // Zeros may go only behind a decimal separator; without this check a text such as "100" would
    // shrink to "1".
    if (text.contains(komma)) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(komma)) text.chop(1);
    }
    return text;
}

std::optional<std::pair<QString, QString>> ImportPruefenModell::zeile(const JSONWert::Objekt& felder,
                                                                      const QString& schluessel,
                                                                      const Katalog& katalog) {
    const auto text = [&](const char* k) -> std::optional<QString> {
        const auto w = felder.wert(QLatin1String(k));
        return w ? w->textWert() : std::nullopt;
    };
    // The address has no field of its own and is composed, with missing parts leaving no stray
    // separator: "Ringweg 3", "50667" and "Köln" give "Ringweg 3, 50667 Köln", and without a
    // street "50667 Köln" remains.
    if (schluessel == QLatin1String("adresse")) {
        const QString strasse = text("street").value_or(QString());
        QStringList ort;
        if (const auto plz = text("postalCode")) ort.append(*plz);
        if (const auto stadt = text("city")) ort.append(*stadt);
        QStringList teile;
        if (!strasse.isEmpty()) teile.append(strasse);
        const QString ortText = ort.join(u' ');
        if (!ortText.isEmpty()) teile.append(ortText);
        const QString adresse = teile.join(QStringLiteral(", "));
        if (adresse.isEmpty()) return std::nullopt;
        return std::pair{QStringLiteral("Adresse"), adresse};
    }
    const auto wert = felder.wert(schluessel);
    if (!wert) return std::nullopt;
    const std::optional<QString> t = wertText(*wert);
    if (!t || t->isEmpty()) return std::nullopt;
    // A key without a title in the catalog is shown under its own name, so its value is not lost.
    return std::pair{katalog.feldTitel(schluessel).value_or(schluessel), *t};
}

QList<std::pair<QString, QString>> ImportPruefenModell::zeilen() const {
    QList<std::pair<QString, QString>> aus;
    for (const QString& k : anzeigeFelder())
        if (auto z = zeile(m_felder, k, m_teile.katalog)) aus.append(std::move(*z));
    return aus;
}

// Counts by key, whatever the value. A shown key whose value yields no row is therefore not
// counted here either.
int ImportPruefenModell::restAnzahl() const {
    int n = 0;
    for (const QString& k : m_felder.schluessel())
        if (!anzeigeFelder().contains(k) && !adressFelder().contains(k)) ++n;
    return n;
}

QString ImportPruefenModell::restText() const {
    const int n = restAnzahl();
    if (n < 1) return {};
    if (n == 1) return QStringLiteral("Dazu 1 weitere Angabe");
    return QStringLiteral("Dazu ") + QString::number(n) + QStringLiteral(" weitere Angaben");
}

bool ImportPruefenModell::fastLeer() const { return restAnzahl() == 0 && zeilen().isEmpty(); }

void ImportPruefenModell::setzeKnopf(Knopfzustand k) {
    setzeWennAnders(m_knopf, std::move(k), this, &ImportPruefenModell::knopfGeaendert);
}

void ImportPruefenModell::setzeMeldung(std::optional<QString> m) {
    setzeWennAnders(m_meldung, std::move(m), this, &ImportPruefenModell::meldungGeaendert);
}

// Takes over every field, including those the card only counts, so the listing receives more than
// the rows show.
DatenPatch ImportPruefenModell::formular(const JSONWert::Objekt& felder, const Katalog& katalog) {
    DatenPatch aus;
    for (auto it = felder.begin(); it != felder.end(); ++it)
        aus.insert(it.schluessel(), katalog.auswahlWerte(it.schluessel(), it.wert()));
    return aus;
}

void ImportPruefenModell::anlegen() {
    // One creation per import: nothing while one runs, nothing after it succeeded.
    if (m_knopf.laeuft() || m_knopf.fall() == Knopfzustand::Fall::fertig) return;
    // Set before the task starts, so that a second click already meets the check above.
    setzeKnopf(Knopfzustand::arbeitet(QStringLiteral("Wird angelegt")));
    setzeMeldung(std::nullopt);
    const DatenPatch formular = ImportPruefenModell::formular(m_felder, m_teile.katalog);
    // Runs in the state's scope, which outlives this model's screen: each stage asks `selbst` whether the model is still there.
    ObjekteDaten* objekte = &m_teile.objekte;
    Uhr* uhr = &m_teile.uhr;
    // The callback and the form are copied and the two services are taken as pointers, so the
    // coroutine needs nothing from this model. The services themselves must live until it ends.
    auto angelegt = m_teile.angelegt;
    m_aufgaben.starten(
        this,
        [objekte, uhr, angelegt, formular](Empfaenger<ImportPruefenModell> selbst, Abbruch ab) -> QCoro::Task<void> {
            const Objekt neu = co_await objekte->objektAnlegen(formular, ab);
            // After each co_await the model may be gone, so it is asked for again before use. The
            // callback below runs either way, after a pause of 450 ms that leaves "Angelegt"
            // readable.
            if (selbst.lebt()) selbst->setzeKnopf(Knopfzustand::fertig(QStringLiteral("Angelegt")));
            co_await abkuerzbar(uhr->warten(pause, ab));
            if (angelegt) angelegt(neu.id());
        },
        [this](const QString& satz) {
            // The state fehler is neither running nor finished, so anlegen can be called again
            // from here.
            setzeMeldung(satz);
            setzeKnopf(Knopfzustand::fehler(QStringLiteral("Nicht angelegt")));
        });
}

void ImportPruefenModell::verwerfen() {
    if (m_teile.importe.laeuftGerade()) return;
    m_teile.importe.leeren();
}
