// The view rules of the AI image editing sheet as tables: the checklist's button, the check
// headline and notes, the mode symbols, the warnings of a result and the divider's share.

#include "Aufbau.h"

#include "bereiche/bildki/BildKiAnsichten.h"
#include "bereiche/bildki/VorherNachher.h"
#include "design/Farbe.h"
#include "design/Symbole.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// Calls the view rules of the AI editing sheet directly and compares their results with literal
// German texts, symbol names and numbers. Most of the functions are static and need no model; the
// result warnings use one model with a catalogue and one without, because some texts and the
// choice of plan modes depend on it. Just the last test opens a window, since a focus ring depends
// on real keyboard focus and can be judged only from painted pixels.
TEST(BildKiTexte, KnopfDerCheckliste) {
    EXPECT_EQ(EntfernenCheckliste::knopfText(0), QStringLiteral("Ohne Entfernen bearbeiten"));
    EXPECT_EQ(EntfernenCheckliste::knopfText(1), QStringLiteral("1 Objekt entfernen"));
    EXPECT_EQ(EntfernenCheckliste::knopfText(3), QStringLiteral("3 Objekte entfernen"));
}

// The headline depends on notes, counts, the 3D flag and the catalogue section. The cases pin
// which of these wins when several are present.
TEST(BildKiTexte, UeberschriftDerPruefung) {
    const std::optional<KatalogBildKi> ohne;
    KatalogBildKi mit;
    // The placeholder stands twice in the text so that replacing only its first occurrence would
    // fail: 12 has to give "12 von 12 gut".
    mit.texte.insert(QStringLiteral("planCheckOk"), QStringLiteral("{n} von {n} gut"));
    // Starts from a check without deviations, which alone would read "Alle 12 Angaben
    // übernommen.", so the notes must take precedence over the counts.
    const auto hinweise = [](int n) {
        BildKiErgebnis::Pruefung p = pruefung(0, 12);
        p.hinweise = QList<BildKiErgebnis::Pruefung::Abweichung>{};
        for (int i = 0; i < n; ++i) p.hinweise->append({QStringLiteral("h"), QStringLiteral("Hinweis")});
        return p;
    };
    struct Fall {
        BildKiErgebnis::Pruefung p;
        bool dreiD;
        std::optional<KatalogBildKi> katalog;
        QString erwartet;
    };
    // The 3D flag changes the headline only where there is nothing to count (0 of 0); with 12
    // entries both values give the same text. A total smaller than the number of deviations is
    // raised to it, so 3 of 2 reads "3 von 3".
    const QList<Fall> faelle{
        {hinweise(2), false, ohne,
         QStringLiteral("Zur Veranschaulichung eingerichtet. Im Vergleich mit dem Original fällt auf:")},
        {pruefung(0, 12), false, ohne, QStringLiteral("Alle 12 Angaben übernommen.")},
        {pruefung(0, 12), true, ohne, QStringLiteral("Alle 12 Angaben übernommen.")},
        {pruefung(0, 12), false, mit, QStringLiteral("12 von 12 gut")},
        {pruefung(0, 0), true, ohne, QStringLiteral("Mit dem Original verglichen.")},
        {pruefung(0, 0), false, ohne, QStringLiteral("Bitte selbst vergleichen.")},
        {pruefung(3, 10), false, ohne, QStringLiteral("3 von 10 Angaben weichen ab:")},
        {pruefung(3, 2), false, ohne, QStringLiteral("3 von 3 Angaben weichen ab:")},
        // A section without the key shows the key.
        {pruefung(0, 0), false, mit, QStringLiteral("planCheckLeer")},
    };
    for (const Fall& f : faelle) EXPECT_EQ(PruefZeile::ueberschrift(f.p, f.dreiD, f.katalog), f.erwartet);
}

TEST(BildKiTexte, AbweichungenUndVermerke) {
    EXPECT_EQ(PruefZeile::abweichungsZeilen(pruefung(6)).size(), 6);
    EXPECT_EQ(PruefZeile::abweichungsZeilen(pruefung(6)).last(), QStringLiteral("· Abweichung 6"));
    // Six deviations are listed in full. From the seventh on, a closing line counts the rest: 7
    // deviations give 6 lines plus "+ 1 weitere", again 7 in all.
    const QStringList sieben = PruefZeile::abweichungsZeilen(pruefung(7));
    ASSERT_EQ(sieben.size(), 7);
    EXPECT_EQ(sieben.last(), QStringLiteral("+ 1 weitere"));

    BildKiErgebnis::Pruefung p = pruefung(1);
    EXPECT_FALSE(PruefZeile::vermerkText(p, std::nullopt));
    // A remark that is present but names nothing yields no text, just like a missing one.
    p.vermerk = BildKiErgebnis::Pruefung::Vermerk{{}, true};
    EXPECT_FALSE(PruefZeile::vermerkText(p, Katalog::standard().bildKi));
    p.vermerk = BildKiErgebnis::Pruefung::Vermerk{{QStringLiteral("A"), QStringLiteral("B")}, true};
    // Without the catalogue section the quoted names stand alone; the lead-in comes from the
    // catalogue and follows `behalten`.
    EXPECT_EQ(PruefZeile::vermerkText(p, std::nullopt), QStringLiteral("»A«, »B«"));
    EXPECT_EQ(PruefZeile::vermerkText(p, Katalog::standard().bildKi), QStringLiteral("Übernommen: »A«, »B«"));
    p.vermerk->behalten = false;
    EXPECT_EQ(PruefZeile::vermerkText(p, Katalog::standard().bildKi), QStringLiteral("Weggelassen: »A«, »B«"));
}

TEST(BildKiTexte, SymboleDerModi) {
    // The last row shows that mode names are matched case-sensitively: "Twilight" is not
    // "twilight" and falls back to "sparkles".
    const QList<std::pair<const char*, const char*>> tabelle{
        {"auto_enhance", "wand.and.sparkles"},
        {"declutter", "shippingbox"},
        {"remove_furniture", "square.dashed"},
        {"add_furniture", "sofa.fill"},
        {"stage_living", "sofa"},
        {"stage_bedroom", "bed.double"},
        {"stage_kitchen", "fork.knife"},
        {"stage_office", "desktopcomputer"},
        {"sky_replace", "sun.max"},
        {"twilight", "moon.stars"},
        {"grundriss_neu", "pencil.and.ruler"},
        {"grundriss_bemasst", "ruler"},
        {"grundriss_3d", "cube"},
        {"custom_prompt", "sparkles"},
        {"Twilight", "sparkles"},
    };
    for (const auto& [modus, symbol] : tabelle) {
        const QString s = ModusKarte::symbol(QString::fromLatin1(modus));
        EXPECT_EQ(s, QString::fromLatin1(symbol)) << modus;
        // Matching names is not enough: the symbol set must also know the name.
        EXPECT_TRUE(Symbole::bekannt(s)) << symbol;
    }
}

TEST(BildKiTexte, WarnungenDesErgebnisses) {
    Aufbau a;
    Aufbau ohne({.mitKatalog = false});
    BildKiErgebnis foto = ergebnis(QStringLiteral("twilight"));
    // Order is original width and height, then result width and height, as the expected sentence
    // below shows.
    foto.masse = BildKiErgebnis::Masse{4000, 3000, 1600, 1200};
    EXPECT_EQ(ohne.m->aufloesungText(foto),
              QStringLiteral("Das Ergebnis hat 1600 × 1200 Pixel, dein Original 4000 × 3000. Für Portale und "
                             "Bildschirm reicht das, für ein großes Druckbild im Exposé nicht. Brauchst du das Foto "
                             "für den Druck, behalte das Original."));
    foto.masse = BildKiErgebnis::Masse{4000, 3000, 1800, 1350};
    EXPECT_FALSE(a.m->aufloesungText(foto));
    BildKiErgebnis plan = ergebnis(QStringLiteral("grundriss"));
    // The same sizes that warn for a photo stay silent for a floor plan.
    plan.masse = BildKiErgebnis::Masse{4000, 3000, 1600, 1200};
    EXPECT_FALSE(a.m->aufloesungText(plan));

    // The warning needs both a false flag and at least one name in the first list. Here the first
    // list is empty, and in the next case the flag is true, so neither gives a text.
    foto.nachkontrolle = BildKiErgebnis::Nachkontrolle{false, {}, {QStringLiteral("Sofa")}};
    EXPECT_FALSE(BildKiModell::nachkontrolleText(foto));
    foto.nachkontrolle = BildKiErgebnis::Nachkontrolle{true, {QStringLiteral("Heizkörper")}, {}};
    EXPECT_FALSE(BildKiModell::nachkontrolleText(foto));
    foto.nachkontrolle =
        BildKiErgebnis::Nachkontrolle{false, {QStringLiteral("Heizkörper"), QStringLiteral("Tür")}, {}};
    EXPECT_EQ(BildKiModell::nachkontrolleText(foto),
              QStringLiteral("Die KI hat etwas angefasst, das bleiben sollte: Heizkörper, Tür. Bitte vor dem "
                             "Übernehmen genau vergleichen."));

    // `foto` still carries the touched objects from above; the hint does not depend on them.
    EXPECT_EQ(a.m->hinweisText(foto),
              QStringLiteral("Zieh den Regler über das Bild, um Vorher und Nachher zu vergleichen."));
    EXPECT_EQ(a.m->hinweisText(plan), Katalog::standard().bildKi->text(QStringLiteral("planReplaceHint")));
    // Without the section no mode is a plan mode.
    EXPECT_EQ(ohne.m->hinweisText(plan), a.m->hinweisText(foto));
}

TEST(BildKiTexte, AnteilDesReglers) {
    struct Fall {
        double p, breite, anteil;
    };
    // Position divided by width, held within 0 and 1: 190 / 760 = 0.25, while -40 gives 0 and 900
    // gives 1. A width below one pixel must also stay in range.
    for (const Fall& f : QList<Fall>{{190, 760, 0.25}, {-40, 760, 0}, {900, 760, 1}, {0.4, 1, 0.4}, {3, 0.5, 1}})
        EXPECT_DOUBLE_EQ(VorherNachher::anteilBei(f.p, f.breite), f.anteil) << f.p << " " << f.breite;
    EXPECT_EQ(VorherNachher::wertText(0.5), QStringLiteral("50 Prozent Vorher"));
    // Percentages are cut off, not rounded, so 99.9 reads 99.
    EXPECT_EQ(VorherNachher::wertText(0.999), QStringLiteral("99 Prozent Vorher"));
    EXPECT_EQ(VorherNachher::wertText(0), QStringLiteral("0 Prozent Vorher"));
    // The limits themselves already hide the labels: "before" needs a share above 0.15, "after"
    // one below 0.85.
    EXPECT_FALSE(VorherNachher::vorherTextSichtbar(0.15));
    EXPECT_TRUE(VorherNachher::vorherTextSichtbar(0.16));
    EXPECT_FALSE(VorherNachher::nachherTextSichtbar(0.85));
    EXPECT_TRUE(VorherNachher::nachherTextSichtbar(0.84));
}

// A mode card's focus ring: gold inside its edge when focused by keyboard, at full strength also
// while the card is pressed; none after a click.
TEST(BildKiTexte, ModusKarteZeigtDenFokusringNurPerTastatur) {
    QWidget fenster;
    auto* spalte = new QVBoxLayout(&fenster);
    // Created before the card, so it precedes it in the tab order and gives Tab a place to start
    // from.
    auto* vorher = new QPushButton(QStringLiteral("Vorher"), &fenster);
    auto* karte = new ModusKarte({QStringLiteral("twilight"), QStringLiteral("Dämmerung"),
                                  QStringLiteral("Abendstimmung mit warmem Licht"), QString()},
                                 &fenster);
    spalte->addWidget(vorher);
    spalte->addWidget(karte);
    fenster.resize(300, 160);
    fenster.show();
    fenster.activateWindow();
    // Without an active window no widget holds keyboard focus, and the checks below would say
    // nothing about the ring.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    const QColor gold = RivurFarbe::gold.jetzt();
    // Paints the card afresh on each call and samples one pixel in from the left edge at half
    // height, away from the corners. The channel differences are summed and must stay below 24,
    // which leaves room for blending.
    const auto randGold = [&] {
        QImage bild(karte->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined content, and rendering with only `DrawChildren` leaves out
        // the window background, so the backdrop is filled first.
        bild.fill(RivurFarbe::grund.jetzt());
        karte->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
        const QColor c = bild.pixelColor(1, bild.height() / 2);
        return std::abs(c.red() - gold.red()) + std::abs(c.green() - gold.green()) + std::abs(c.blue() - gold.blue()) <
               24;
    };
    karte->setFocus(Qt::MouseFocusReason);
    // Qt keeps on the window whether focus last moved by keyboard; clearing it sets the state a
    // click leaves.
    fenster.setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_FALSE(randGold());
    // Takes focus off the card so that the Tab key really moves it there.
    vorher->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(&fenster, Qt::Key_Tab);
    ASSERT_TRUE(karte->hasFocus());
    EXPECT_TRUE(randGold());
    // Sets the pressed state without a mouse event, so the focus gained by Tab stays as it is.
    karte->setDown(true);
    EXPECT_TRUE(randGold());
}
