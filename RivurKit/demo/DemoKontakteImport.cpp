/*
 * Answers a contact import from canned lists without parsing the file. dateiLesen takes the base
 * list from antwort and, in the rare case, stretches it; kontakteAnlegen only counts what it is
 * given. The two share no state, so the caller carries the contacts from one step to the next.
 */
#include "demo/DemoKontakte.h"

namespace {

// The duplicate flag is whatever the caller passes; it is not worked out by comparing with the
// stored contacts.
GelesenerKontakt gelesen(const QString& name, std::optional<QString> email, std::optional<QString> telefon,
                         std::optional<QString> notiz = std::nullopt, bool dublette = false) {
    GelesenerKontakt k;
    k.name = name;
    k.email = std::move(email);
    k.phone = std::move(telefon);
    k.notes = std::move(notiz);
    k.dublette = dublette;
    return k;
}

}  // namespace

// These titles must match entries in the headers that antwort reports for the table. The column
// "Kategorien" stays unmapped.
KontaktSpalten DemoKontakteImport::standardSpalten() {
    KontaktSpalten s;
    s.first = QStringLiteral("Vorname");
    s.last = QStringLiteral("Nachname");
    s.email = QStringLiteral("E-Mail-Adresse");
    s.phone = QStringLiteral("Mobiltelefon");
    s.company = QStringLiteral("Firma");
    return s;
}

GeleseneKontaktListe DemoKontakteImport::antwort(const QString& name, const std::optional<KontaktSpalten>& spalten) {
    GeleseneKontaktListe liste;
    // The case of the ending does not matter, so "Liste.VCF" counts too. This branch ignores
    // `spalten` and leaves headers and mapping unset, as a vCard has no columns.
    if (name.toLower().endsWith(QStringLiteral(".vcf"))) {
        liste.format = QStringLiteral("vcard");
        liste.zeilen = 2;
        liste.kontakte = {
            gelesen(QStringLiteral("Petra Hallmayer"), QStringLiteral("petra.hallmayer@beispielpost.de"),
                    QStringLiteral("0831 960 44 17")),
            gelesen(QStringLiteral("Florian Zettler"), std::nullopt, QStringLiteral("+49 172 5830 914"),
                    QStringLiteral("Firma: Zettler Holzbau")),
        };
        return liste;
    }
    // Works on a copy of the mapping and reports it back. Of all its columns only the company
    // affects the contacts: without it the company notes are missing, while remapping names or
    // phone changes nothing in them.
    KontaktSpalten inGebrauch = spalten.value_or(standardSpalten());
    inGebrauch.middle.reset();
    const bool firma = inGebrauch.company.has_value();
    auto notiz = [&](const QString& f) {
        return firma ? std::optional<QString>(QStringLiteral("Firma: ") + f) : std::nullopt;
    };
    liste.format = QStringLiteral("csv");
    liste.headers = {QStringLiteral("Vorname"),      QStringLiteral("Nachname"), QStringLiteral("E-Mail-Adresse"),
                     QStringLiteral("Mobiltelefon"), QStringLiteral("Firma"),    QStringLiteral("Kategorien")};
    liste.mapping = inGebrauch;
    liste.zeilen = 5;
    liste.kontakte = {
        gelesen(QStringLiteral("Maximilian Ott"), QStringLiteral("m.ott@beispielpost.de"),
                QStringLiteral("0170 3318 246"), notiz(QStringLiteral("Ott Immobilienverwaltung"))),
        gelesen(QStringLiteral("Theresa Bachmeier"), QStringLiteral("theresa.bachmeier@beispielpost.de"),
                QStringLiteral("08321 78 09 51")),
        gelesen(QStringLiteral("Julian Haslach"), QStringLiteral("julian.haslach@beispielpost.de"), std::nullopt),
        gelesen(QStringLiteral("Katrin Vogler"), QStringLiteral("k.vogler@anlage-beispiel.de"), std::nullopt,
                std::nullopt, true),
        gelesen(QStringLiteral("Georg Allgeier"), std::nullopt, QStringLiteral("08323 41 77 02"),
                notiz(QStringLiteral("Allgeier Dachbau"))),
    };
    return liste;
}

QCoro::Task<GeleseneKontaktListe> DemoKontakteImport::dateiLesen(QString name, QByteArray daten,
                                                                 std::optional<KontaktSpalten> spalten,
                                                                 Abbruch abbruch) {
    Q_UNUSED(daten);  // the canned contents do not depend on the bytes
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("dateiLesen"), abbruch);
    GeleseneKontaktListe liste = antwort(name, spalten);
    // The rare answer: a long list, more rows than the preview shows.
    if (m_bestand.besonders(QStringLiteral("dateiLesen"))) {
        const QList<GelesenerKontakt> muster = liste.kontakte;
        // Copies the base list with a number after each name until 46 rows are reached. Five table
        // rows grow to 45 by the pass with suffix 9, and the pass with suffix 10 adds one more
        // before the inner check stops it. The pattern is a separate copy because the list grows
        // during the loop, and it must not be empty or the loop would not end; both canned lists
        // have rows.
        for (int i = 1; liste.kontakte.size() < 46; ++i)
            for (GelesenerKontakt k : muster) {
                if (liste.kontakte.size() >= 46) break;
                k.name += QStringLiteral(" ") + QString::number(i + 1);
                liste.kontakte.append(k);
            }
        liste.zeilen = liste.kontakte.size();
    }
    co_return liste;
}

QCoro::Task<KontakteImportErgebnis> DemoKontakteImport::kontakteAnlegen(QList<GelesenerKontakt> kontakte,
                                                                        Fortschritt fortschritt, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::doppelt, QStringLiteral("kontakteAnlegen"), abbruch);
    // Progress is reported once, already complete, and only if a callback was given. In the rare
    // case five contacts give 3 created and 2 refused; with two or fewer, all count as created.
    const qint64 n = kontakte.size();
    if (fortschritt) fortschritt(n, n);
    // The rare answer: the server refused two of them.
    if (m_bestand.besonders(QStringLiteral("kontakteAnlegen")) && n > 2) co_return KontakteImportErgebnis{n - 2, 2};
    co_return KontakteImportErgebnis{n, 0};
}
