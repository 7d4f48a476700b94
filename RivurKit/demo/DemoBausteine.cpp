/*
 * Serves the text blocks of the demo store and supplies its samples. Each operation first awaits
 * the store's warten under its own name, then works on the list as it stands after that wait.
 * Creating and changing hand their outcome out of the locked step as a value, and a refusal is
 * thrown only afterwards. Both put title and text through the same beschneiden and the same
 * duplicate check, so they accept the same input.
 */
#include "demo/DemoBausteine.h"

#include "demo/DemoBeispiele.h"
#include "katalog/Katalog.h"
#include "kern/TextFormat.h"

namespace {

// Another block of the same field group (compared exactly) with the same lower-case title.
bool gibtEsSchon(const QList<Textbaustein>& bausteine, const Textbaustein& neu) {
    // Leaving out the block's own id lets a block keep its title when only its text changes. With
    // the samples, a new "lage kempten altstadt" counts as a duplicate under location but not
    // under features.
    const QString titel = neu.titel.toLower();
    for (const Textbaustein& b : bausteine)
        if (b.id != neu.id && b.topf == neu.topf && b.titel.toLower() == titel) return true;
    return false;
}

}  // namespace

RivurFehler DemoBausteine::doppelt() {
    return RivurFehler::server(QStringLiteral("23505"), Katalog::standard().textbausteine.verwaltung.doppelt);
}

QCoro::Task<std::optional<QList<Textbaustein>>> DemoBausteine::bausteineLaden(Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("bausteineLaden"), abbruch);
    // The copy is taken after the wait, so blocks added or removed meanwhile are already
    // reflected. The optional is filled even when the list is empty.
    std::optional<QList<Textbaustein>> alle = m_bestand.bausteine.kopie();
    co_return alle;
}

QCoro::Task<Textbaustein> DemoBausteine::bausteinAnlegen(QString topf, QString titel, QString text, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("bausteinAnlegen"), abbruch);
    // The check below sees the title in the form that gets stored, while topf is taken as given.
    // The fresh id matches no stored block, so the check leaves none out.
    Textbaustein neu{QUuid::createUuid(),           topf, TextFormat::beschneiden(titel),
                     TextFormat::beschneiden(text), 0,    std::nullopt};
    const bool angelegt = m_bestand.bausteine.mit([&](QList<Textbaustein>& bausteine) {
        if (gibtEsSchon(bausteine, neu)) return false;
        bausteine.append(neu);
        return true;
    });
    if (!angelegt) throw doppelt();
    co_return neu;
}

QCoro::Task<Textbaustein> DemoBausteine::bausteinAendern(QUuid id, QString topf, QString titel, QString text,
                                                         Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("bausteinAendern"), abbruch);
    const QString titelNeu = TextFormat::beschneiden(titel), textNeu = TextFormat::beschneiden(text);
    enum class Ausgang { fehlt, doppelt, geaendert };
    Textbaustein geaendert;
    const Ausgang ausgang = m_bestand.bausteine.mit([&](QList<Textbaustein>& bausteine) {
        for (Textbaustein& b : bausteine) {
            if (b.id != id) continue;
            // The change is built on a copy and checked before it replaces the block, so a refusal
            // leaves the stored one untouched. Fields that are not passed in keep their values.
            Textbaustein kopie = b;
            kopie.topf = topf;
            kopie.titel = titelNeu;
            kopie.text = textNeu;
            if (gibtEsSchon(bausteine, kopie)) return Ausgang::doppelt;
            b = kopie;
            geaendert = kopie;
            return Ausgang::geaendert;
        }
        // Reached only when no block has the id, so a missing block is reported as not found even
        // if the title is taken too.
        return Ausgang::fehlt;
    });
    if (ausgang == Ausgang::fehlt) throw nichtGefunden();
    if (ausgang == Ausgang::doppelt) throw doppelt();
    co_return geaendert;
}

QCoro::Task<void> DemoBausteine::bausteinLoeschen(QUuid id, Abbruch abbruch) {
    co_await m_bestand.warten(DemoBestand::Pause::ganz, QStringLiteral("bausteinLoeschen"), abbruch);
    // An id that matches no block removes nothing and raises no error, unlike a change to a
    // missing block.
    m_bestand.bausteine.mit(
        [&](QList<Textbaustein>& bausteine) { bausteine.removeIf([&](const Textbaustein& b) { return b.id == id; }); });
}

// The ids are fixed, so every call gives the same blocks under the same ids. The 0 and the empty
// last field match what bausteinAnlegen gives a new block.
QList<Textbaustein> DemoBeispiel::bausteine() {
    auto baustein = [](const char16_t* id, const char16_t* topf, const char16_t* titel, QString text) {
        return Textbaustein{QUuid::fromString(QStringView(id)),
                            QString::fromUtf16(topf),
                            QString::fromUtf16(titel),
                            std::move(text),
                            0,
                            std::nullopt};
    };
    return {
        baustein(u"00000000-0000-4000-c000-000000000001", u"description", u"Einleitung Wohnung",
                 QStringLiteral("Diese **gepflegte Wohnung** verbindet ruhige Lage und kurze Wege: hell, gut "
                                "geschnitten und sofort bezugsfrei.")),
        baustein(u"00000000-0000-4000-c000-000000000002", u"features", u"Ausstattung Neubau",
                 QStringLiteral("• Fußbodenheizung in allen Räumen\n• Dreifachverglasung\n• Elektrische Rollläden")),
        baustein(u"00000000-0000-4000-c000-000000000003", u"location", u"Lage Kempten Altstadt",
                 QStringLiteral("Die *Altstadt* mit Einkauf, Ärzten und Gastronomie liegt fußläufig, der Bahnhof ist "
                                "in zehn Minuten erreichbar.")),
    };
}
