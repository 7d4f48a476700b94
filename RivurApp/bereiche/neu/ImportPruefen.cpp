/*
 * Lays out the review of an import from an ImportPruefenModell: the fields read, the open
 * questions, the points to check, the notes and the two actions. All sections are read from the
 * model once, in the constructor, and those without content are left out. After that only the
 * button and the message change: the model signals, and zeigen reads both again. Clicks go
 * straight to the model, which is held by reference and must therefore outlive this widget's use
 * of it. The local helpers build the labels, so wrapping and plain text are the same throughout.
 */
#include "teile/NeuSpalte.h"
#include "bereiche/neu/ImportPruefen.h"

#include "bereiche/neu/ImportPruefenModell.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "design/Zustandsknopf.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The picture is made in the colour that applies at the time of the call. Aligned to the top, it
// stays beside the first line when the text next to it wraps.
QLabel* symbolBild(const QString& name, const Farbe& farbe, int seite, QWidget* eltern) {
    auto* l = new QLabel(eltern);
    l->setPixmap(Symbole::icon(name, farbe.jetzt()).pixmap(seite, seite));
    l->setAlignment(Qt::AlignTop);
    return l;
}

// Much of the text shown here was read from documents, so it is set as plain text and "<" or "&"
// appear literally. The font is passed as a callable, not as a finished font. The object name is
// optional, as not every label needs to be found again.
Beschriftung* klartext(const QString& text, Beschriftung::Schrift schrift, const Farbe& farbe, QWidget* eltern,
                       const QString& name = {}) {
    auto* b = new Beschriftung(text, std::move(schrift), farbe, eltern);
    b->setTextFormat(Qt::PlainText);
    b->setWordWrap(true);
    if (!name.isEmpty()) b->setObjectName(name);
    return b;
}

// "Bitte prüfen" and "Hinweise": a symbol label over the texts.
QWidget* liste(const QString& name, const QString& symbol, const QString& titel, const Farbe& farbe,
               const QStringList& texte, QWidget* eltern) {
    auto* w = new QWidget(eltern);
    w->setObjectName(name);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(int(Abstand::xs));
    auto* kopf = new QHBoxLayout;
    kopf->setSpacing(int(Abstand::xs));
    kopf->addWidget(symbolBild(symbol, farbe, 18, w));
    kopf->addWidget(klartext(titel, &RivurSchrift::ueberschrift, farbe, w), 1);
    l->addLayout(kopf);
    // The rows derive their names from the list's own: "pruefenBlocker" gives
    // "pruefenBlockerText0", "pruefenBlockerText1" and so on.
    for (qsizetype i = 0; i < texte.size(); ++i)
        l->addWidget(klartext(texte.at(i), &RivurSchrift::klein, RivurFarbe::textLeise, w,
                              name + QStringLiteral("Text%1").arg(i)));
    return w;
}

}  // namespace

ImportPruefen::ImportPruefen(ImportPruefenModell& modell, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell) {
    setObjectName(QStringLiteral("importPruefen"));
    const auto [flaeche, spalte, l] = neuSpalte(this, 640, int(Abstand::xl));

    auto* kopf = new QVBoxLayout;
    kopf->setSpacing(int(Abstand::xs));
    // The serif font needs arguments, so it is wrapped in a lambda; the fonts without arguments
    // are passed as plain function pointers.
    kopf->addWidget(klartext(
        QStringLiteral("Fast fertig"), [] { return RivurSchrift::serif(30, Textstil::titel1); }, RivurFarbe::text,
        spalte, QStringLiteral("pruefenTitel")));
    kopf->addWidget(klartext(QStringLiteral("Die KI hat die Unterlagen gelesen. Ein paar Angaben sind unsicher, darum "
                                            "legst du das Objekt selbst an und ergänzt sie dort."),
                             &RivurSchrift::klein, RivurFarbe::textLeise, spalte));
    l->addLayout(kopf);

    // Found fields.
    auto* karte = new Karte(Radius::m, 0, spalte);
    karte->setObjectName(QStringLiteral("pruefenFelder"));
    auto* k = new QVBoxLayout(karte);
    // Each row brings Abstand::s as its own top margin. The card takes the same amount off its top
    // margin, so the first row still begins Abstand::m below the edge.
    k->setContentsMargins(int(Abstand::m), int(Abstand::m) - int(Abstand::s), int(Abstand::m), int(Abstand::m));
    k->setSpacing(0);
    // Kept in a local because zeilen() builds a new list on each call, and the loop below needs
    // its size and entries several times.
    const auto zeilen = m_modell.zeilen();
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        auto* z = new QWidget(karte);
        z->setObjectName(QStringLiteral("pruefenZeile%1").arg(i));
        auto* zl = new QHBoxLayout(z);
        zl->setContentsMargins(0, int(Abstand::s), 0, int(Abstand::s));
        zl->setSpacing(int(Abstand::s));
        // Title and value share the first baseline: the smaller title moves down by the
        // difference of their ascents.
        auto* titel = klartext(zeilen.at(i).first, &RivurSchrift::klein, RivurFarbe::textLeise, z,
                               QStringLiteral("pruefenZeile%1Titel").arg(i));
        // With ascents of 16 for the value and 13 for the title, the title moves down by 3. The
        // lower bound of 0 avoids a negative margin should the title's font ever be the taller
        // one.
        titel->setContentsMargins(
            0, std::max(0, QFontMetrics(RivurSchrift::textBetont()).ascent() - QFontMetrics(titel->font()).ascent()), 0,
            0);
        zl->addWidget(titel, 0, Qt::AlignTop);
        zl->addStretch();
        auto* wert = klartext(zeilen.at(i).second, &RivurSchrift::textBetont, RivurFarbe::text, z,
                              QStringLiteral("pruefenZeile%1Wert").arg(i));
        // Top alignment keeps the first line of a wrapped value level with its title; centred, the
        // shared baseline would be lost.
        wert->setAlignment(Qt::AlignRight | Qt::AlignTop);
        zl->addWidget(wert, 1);
        k->addWidget(z);
        // Lines stand only between rows, so three rows get two lines and the last row ends without
        // one.
        if (i + 1 < zeilen.size()) k->addWidget(new Haarlinie(Qt::Horizontal, karte));
    }
    // The two texts exclude each other. Further fields give the line with their number, even when
    // no row is shown; the text about an almost empty result needs neither rows nor further
    // fields. With rows and no further fields the card ends after the last row.
    if (const QString rest = m_modell.restText(); !rest.isEmpty()) {
        k->addSpacing(int(Abstand::s));
        k->addWidget(
            klartext(rest, &RivurSchrift::fussnote, RivurFarbe::textBlass, karte, QStringLiteral("pruefenRest")));
    } else if (zeilen.isEmpty()) {
        k->addSpacing(int(Abstand::s));
        k->addWidget(klartext(QStringLiteral("Aus den Unterlagen ließ sich kaum etwas lesen. Du kannst das Objekt "
                                             "trotzdem anlegen und von Hand ausfüllen."),
                              &RivurSchrift::klein, RivurFarbe::textLeise, karte, QStringLiteral("pruefenFastLeer")));
    }
    l->addWidget(karte);

    // Open questions.
    const auto fragen = m_modell.job().rueckfragen();
    if (!fragen.isEmpty()) {
        auto* f = new QWidget(spalte);
        f->setObjectName(QStringLiteral("pruefenFragen"));
        auto* fl = new QVBoxLayout(f);
        fl->setContentsMargins(0, 0, 0, 0);
        fl->setSpacing(int(Abstand::s));
        fl->addWidget(klartext(QStringLiteral("Offene Fragen"), &RivurSchrift::ueberschrift, RivurFarbe::text, f));
        for (qsizetype i = 0; i < fragen.size(); ++i) {
            const ImportRueckfrage& frage = fragen.at(i);
            // Only the exact value "must" gets the filled gold mark. Any other severity falls back
            // to the pale open circle.
            const bool muss = frage.severity == QLatin1String("must");
            auto* zeile = new QHBoxLayout;
            zeile->setSpacing(int(Abstand::s));
            auto* marke = symbolBild(muss ? QStringLiteral("circle.inset.filled") : QStringLiteral("circle"),
                                     muss ? RivurFarbe::gold : RivurFarbe::textBlass, 14, f);
            // The first arg fills %1 and the second %2, so a required question at index 2 has the
            // mark "pruefenFrage2Muss" beside the text "pruefenFrage2".
            marke->setObjectName(QStringLiteral("pruefenFrage%1%2").arg(i).arg(muss ? "Muss" : "Kann"));
            zeile->addWidget(marke, 0, Qt::AlignTop);
            auto* texte = new QVBoxLayout;
            texte->setSpacing(int(Abstand::xxs));
            texte->addWidget(klartext(frage.question, &RivurSchrift::text, RivurFarbe::text, f,
                                      QStringLiteral("pruefenFrage%1").arg(i)));
            // The suggestion may be missing or present but empty; both cases leave out the line,
            // so "Vorschlag: " never stands alone.
            if (frage.suggestion && !frage.suggestion->isEmpty())
                texte->addWidget(klartext(QStringLiteral("Vorschlag: ") + *frage.suggestion, &RivurSchrift::fussnote,
                                          RivurFarbe::textLeise, f, QStringLiteral("pruefenFrage%1Vorschlag").arg(i)));
            zeile->addLayout(texte, 1);
            fl->addLayout(zeile);
        }
        l->addWidget(f);
    }
    // Blockers come before the notes and in the warning colour. Each list gets its heading only
    // when it has at least one entry.
    if (const QStringList b = m_modell.job().blocker(); !b.isEmpty())
        l->addWidget(liste(QStringLiteral("pruefenBlocker"), QStringLiteral("exclamationmark.triangle"),
                           QStringLiteral("Bitte prüfen"), RivurFarbe::warnung, b, spalte));
    if (const QStringList w = m_modell.job().warnungen(); !w.isEmpty())
        l->addWidget(liste(QStringLiteral("pruefenHinweise"), QStringLiteral("info.circle"), QStringLiteral("Hinweise"),
                           RivurFarbe::textBlass, w, spalte));

    // Actions.
    auto* aktionen = new QVBoxLayout;
    aktionen->setSpacing(int(Abstand::s));
    // The button is created with the model's present state and does not change it itself on a
    // click: it calls anlegen, and the new state comes back through knopfGeaendert.
    m_knopf = new Zustandsknopf(
        QStringLiteral("Objekt anlegen"), m_modell.knopf(), [this] { m_modell.anlegen(); }, uhr, spalte);
    m_knopf->setObjectName(QStringLiteral("pruefenAnlegen"));
    aktionen->addWidget(m_knopf);
    m_meldung = klartext({}, &RivurSchrift::fussnote, RivurFarbe::fehler, spalte, QStringLiteral("pruefenMeldung"));
    m_meldung->setAlignment(Qt::AlignHCenter);
    aktionen->addWidget(m_meldung);
    auto* verwerfen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Verwerfen"), uhr, spalte);
    verwerfen->setObjectName(QStringLiteral("pruefenVerwerfen"));
    verwerfen->setFont(RivurSchrift::klein());
    verwerfen->setMinimumHeight(44);
    farbeBinden(verwerfen, RivurFarbe::textLeise);
    connect(verwerfen, &QAbstractButton::clicked, this, [this] { m_modell.verwerfen(); });
    aktionen->addWidget(verwerfen, 0, Qt::AlignHCenter);
    l->addLayout(aktionen);
    l->addStretch();

    // Both signals lead to the same method, since it reads button and message together anyway. The
    // call after them is needed because no signal has come yet; it hides the empty message label.
    connect(&m_modell, &ImportPruefenModell::knopfGeaendert, this, &ImportPruefen::zeigen);
    connect(&m_modell, &ImportPruefenModell::meldungGeaendert, this, &ImportPruefen::zeigen);
    zeigen();
}

// An absent message hides the label and an existing one shows it. As anlegen clears the message
// first, an old error disappears as soon as a new attempt starts.
void ImportPruefen::zeigen() {
    m_knopf->setzeZustand(m_modell.knopf());
    m_meldung->setText(m_modell.meldung().value_or(QString()));
    m_meldung->setVisible(m_modell.meldung().has_value());
}
