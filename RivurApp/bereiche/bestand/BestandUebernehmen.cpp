/*
 * Shows the takeover of a whole property portfolio from an OpenImmo package as one page that
 * changes with the stage of a BestandModell. The buttons call the model or the callbacks in
 * m_teile; on the model's geaendert, aufbauen empties the column and builds it anew for the
 * current stage. The page therefore keeps no state between two builds, and whatever must last
 * belongs in the model. The builders read the model while they run and add to m_layout from top to
 * bottom, so the order of their calls is the order on screen.
 */
#include "bereiche/bestand/BestandUebernehmen.h"

#include "bereiche/bestand/BestandBausteine.h"
#include "teile/NeuSpalte.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Zustandsknopf.h"
#include "modell/Dialoge.h"
#include "zustand/BestandModell.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QVBoxLayout>

namespace {

using Stufe = BestandModell::Stufe;

using namespace BestandBausteine;

// One tile of the preview: a large number over its label. The number's label carries `name`; the
// card itself stays unnamed.
QWidget* kachel(qint64 zahl, const QString& etikett, QWidget* eltern, const QString& name) {
    auto* k = karte(eltern, 2);
    auto* n = new Beschriftung(
        QString::number(zahl), [] { return RivurSchrift::zahl(30); }, RivurFarbe::text, k);
    n->setObjectName(name);
    k->layout()->addWidget(n);
    k->layout()->addWidget(text(etikett, &RivurSchrift::fussnote, RivurFarbe::textLeise, k));
    return k;
}

}  // namespace

QString BestandUebernehmen::zahl(qint64 n, const QString& eins, const QString& mehr) {
    // The qualification is needed: inside the class the bare name finds this member first, and the
    // call would run into itself without end.
    return BestandBausteine::zahl(n, eins, mehr);
}

// The share counts failed attachments as dealt with, the text counts just the uploaded ones. With
// 6 uploaded, 2 failed and 10 in all, the share is 8 / 10 = 0.8 and the text says "6 von 10". The
// bar can thus reach its end while the text stays below the total.
std::pair<std::optional<double>, QString> BestandUebernehmen::fortschritt(int hochgeladen, int fehlgeschlagen,
                                                                          qsizetype alle) {
    std::optional<double> anteil;
    // Without attachments there is nothing to divide by; the share stays empty and the progress
    // block shows the spinner instead of a bar.
    if (alle > 0) anteil = double(hochgeladen + fehlgeschlagen) / double(alle);
    return {anteil, QStringLiteral("Anhänge werden übertragen … (%1 von %2)").arg(hochgeladen).arg(alle)};
}

BestandUebernehmen::BestandUebernehmen(Teile teile, QWidget* eltern) : QWidget(eltern), m_teile(std::move(teile)) {
    setObjectName(QStringLiteral("bestandUebernehmen"));
    setWindowTitle(QStringLiteral("Ganzer Bestand"));
    const auto [flaeche, spalte, l] = neuSpalte(this, 600, int(Abstand::l));
    m_spalte = spalte;
    m_layout = l;
    connect(&m_teile.modell, &BestandModell::geaendert, this, &BestandUebernehmen::aufbauen);
    // The signal reports later changes, so the page for the stage the model is already in is built
    // here. A model that is halfway through an upload thus shows its progress at once.
    aufbauen();
}

void BestandUebernehmen::waehlen() {
    // The callback can come after the page has been destroyed, so it holds a QPointer, which turns
    // null then, and not a bare `this`.
    QPointer<BestandUebernehmen> selbst(this);
    Dialoge::dateienOeffnen(this, QStringLiteral("OpenImmo-Paket wählen"),
                            {{QStringLiteral("OpenImmo-Paket"), {QStringLiteral("*.zip"), QStringLiteral("*.xml")}}},
                            false, [selbst](const QStringList& pfade) {
                                // An empty list means that nothing was chosen, and the page stays
                                // as it is. Of several paths the first is opened.
                                if (selbst && !pfade.isEmpty()) selbst->m_teile.modell.oeffnen(pfade.first());
                            });
}

void BestandUebernehmen::aufbauen() {
    // takeAt hands over the layout item but not its widget, so both are released separately. The
    // widget goes through deleteLater because a rebuild can be set off by a click on one of the
    // page's own buttons, which must outlive its signal. Just direct widgets and spacers are
    // cleared: a builder that put a bare layout into m_layout would leave that layout's widgets
    // behind, so groups are wrapped in a QWidget first.
    while (QLayoutItem* eintrag = m_layout->takeAt(0)) {
        if (QWidget* w = eintrag->widget()) w->deleteLater();
        delete eintrag;
    }
    const BestandModell& m = m_teile.modell;
    const auto abstand = [](Stufe stufe) {
        switch (stufe) {
        case Stufe::leer: return Abstand::xl;
        case Stufe::fehler: return Abstand::s;
        default: return Abstand::m;
        }
    };
    // Set at each build, since the layout outlives the stages and would otherwise keep the spacing
    // of the one before.
    m_layout->setSpacing(int(abstand(m.phase().stufe)));
    switch (m.phase().stufe) {
    case Stufe::leer: leerBauen(); break;
    case Stufe::oeffnen: fortschrittBauen(std::nullopt, QStringLiteral("Paket wird geprüft …"), m.dateiname()); break;
    case Stufe::bereit: bereitBauen(); break;
    case Stufe::hochladen: {
        // The total is the full number of assignments, which can be higher than the sum of the
        // three preview tiles.
        const auto [anteil, titel] = fortschritt(m.hochgeladen(), m.fehlgeschlagen(), m.zuordnung().size());
        fortschrittBauen(anteil, titel,
                         QStringLiteral("Du kannst das Blatt schließen, die Übernahme läuft weiter, solange die App "
                                        "offen ist."));
        break;
    }
    case Stufe::uebernehmen:
        fortschrittBauen(std::nullopt, QStringLiteral("Objekte werden angelegt …"), m.dateiname());
        break;
    case Stufe::fertig: fertigBauen(); break;
    case Stufe::fehler: fehlerBauen(m.phase().text); break;
    }
    // Takes up the height left over, so that short stages stay at the top. It is a layout item
    // like the others and is removed at the next build.
    m_layout->addStretch();
}

void BestandUebernehmen::leerBauen() {
    QWidget* s = m_spalte;
    auto* intro = new QWidget(s);
    auto* il = new QVBoxLayout(intro);
    il->setContentsMargins(0, 0, 0, 0);
    il->setSpacing(int(Abstand::s));
    il->addWidget(
        text(QStringLiteral("Aus deiner Maklersoftware"), &RivurSchrift::ueberschrift, RivurFarbe::text, intro));
    il->addWidget(text(QStringLiteral("Du wechselst von onOffice, FlowFact, Propstack oder einer anderen Software? "
                                      "Exportiere dort deinen Bestand als OpenImmo-Paket (ZIP) und wähle es hier aus. "
                                      "Fotos, Grundrisse und Unterlagen kommen mit."),
                       &RivurSchrift::klein, RivurFarbe::textLeise, intro));
    auto* waehlenKnopf =
        hauptKnopf(QStringLiteral("OpenImmo-Paket wählen"), m_teile.uhr, intro, QStringLiteral("bestandWaehlen"));
    connect(waehlenKnopf, &QAbstractButton::clicked, this, &BestandUebernehmen::waehlen);
    il->addWidget(waehlenKnopf);
    il->addWidget(text(QStringLiteral("Vor dem Übernehmen siehst du, wie viele Objekte und Anhänge im Paket stehen. "
                                      "Keine KI, keine Importkosten."),
                       &RivurSchrift::fussnote, RivurFarbe::textBlass, intro));
    m_layout->addWidget(intro);

    // The callback decides whether the offer exists: with none set, the whole card is left out.
    // The choice is made at build time, so the callbacks have to be in place before the page is
    // made.
    if (m_teile.is24) {
        auto* rahmen = new Karte(16, 0, s);
        auto* rl = new QVBoxLayout(rahmen);
        rl->setContentsMargins(0, 0, 0, 0);
        auto* is24 = new BestandZeile(QStringLiteral("Von ImmoScout24"),
                                      QStringLiteral("Mit Fotos, Grundrissen und Objektnummer"), rahmen, m_teile.uhr);
        is24->setObjectName(QStringLiteral("bestandIs24"));
        is24->setzeSymbol(QStringLiteral("arrow.down.circle"), RivurFarbe::gold);
        is24->setzePfeil(true);
        connect(is24, &QAbstractButton::clicked, this, [this] { m_teile.is24(); });
        rl->addWidget(is24);
        m_layout->addWidget(rahmen);
    }

    auto* andere = karte(s, int(Abstand::s));
    // The cast holds because karte always installs a QVBoxLayout. It is needed for the website
    // button below, as the plain QLayout's addWidget takes no alignment.
    auto* al = static_cast<QVBoxLayout*>(andere->layout());
    al->addWidget(text(QStringLiteral("Deine Objekte stehen bei Immowelt oder Kleinanzeigen?"),
                       &RivurSchrift::ueberschrift, RivurFarbe::text, andere));
    al->addWidget(text(QStringLiteral("Von dort kann niemand automatisch übernehmen. So kommen sie trotzdem zu Rivur:"),
                       &RivurSchrift::klein, RivurFarbe::textLeise, andere));
    const std::pair<QString, QString> zeiger[] = {
        {QStringLiteral("Stehen sie auch bei ImmoScout24?"),
         QStringLiteral("Dann übernimm sie direkt von dort, dasselbe Objekt musst du nicht zweimal holen.")},
        {QStringLiteral("Kommen sie aus einer Maklersoftware?"),
         QStringLiteral("Dann exportiere sie als OpenImmo-Paket. Das ist dieselbe Datei, die deine Software an "
                        "Immowelt und Kleinanzeigen schickt.")},
        {QStringLiteral("Stehen sie auf deiner eigenen Website?"),
         QStringLiteral("Dann liest Rivur sie von dort ein. Gib deine Website an, nicht den Link zur Anzeige.")},
    };
    // Each question and its answer share a small widget with a spacing of 2, while the card's
    // wider spacing separates the pairs.
    for (const auto& [titel, zeile] : zeiger) {
        auto* z = new QWidget(andere);
        auto* zl = new QVBoxLayout(z);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->setSpacing(2);
        zl->addWidget(text(titel, &RivurSchrift::textBetont, RivurFarbe::text, z));
        zl->addWidget(text(zeile, &RivurSchrift::fussnote, RivurFarbe::textLeise, z));
        al->addWidget(z);
    }
    // As with the row above, a missing callback leaves the button out; the advice about the own
    // website remains as text.
    if (m_teile.website) {
        auto* website = einfacherKnopf(QStringLiteral("Von meiner Website übernehmen"), m_teile.uhr, andere,
                                       QStringLiteral("bestandWebsite"));
        connect(website, &QAbstractButton::clicked, this, [this] { m_teile.website(); });
        al->addWidget(website, 0, Qt::AlignLeft);
    }
    m_layout->addWidget(andere);
}

void BestandUebernehmen::bereitBauen() {
    const BestandModell& m = m_teile.modell;
    QWidget* s = m_spalte;
    // Without a preview the count falls back to 0, and the heading then reads "0 Objekte
    // gefunden".
    const qint64 n = m.vorschau() ? m.vorschau()->objekte : 0;
    auto* kopf = new QWidget(s);
    auto* kl = new QVBoxLayout(kopf);
    kl->setContentsMargins(0, 0, 0, 0);
    kl->setSpacing(int(Abstand::xxs));
    kl->addWidget(text(
        zahl(n, QStringLiteral("1 Objekt gefunden"), QStringLiteral(" Objekte gefunden")),
        [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, kopf,
        QStringLiteral("bestandGefunden")));
    kl->addWidget(new MitteGekuerzt(m.dateiname(), &RivurSchrift::fussnote, RivurFarbe::textBlass, kopf));
    m_layout->addWidget(kopf);

    int bilder = 0, grundrisse = 0, unterlagen = 0;
    // Each assignment is counted by its target. One with some other target falls into no tile, so
    // the three numbers need not add up to zuordnung().size().
    for (const auto& z : m.zuordnung()) {
        if (z.ziel == QLatin1String("bild"))
            ++bilder;
        else if (z.ziel == QLatin1String("grundriss"))
            ++grundrisse;
        else if (z.ziel == QLatin1String("dokument"))
            ++unterlagen;
    }
    auto* kacheln = new QWidget(s);
    auto* kr = new QHBoxLayout(kacheln);
    kr->setContentsMargins(0, 0, 0, 0);
    kr->setSpacing(int(Abstand::s));
    // The same stretch factor on all three tiles shares the width evenly among them, whatever the
    // length of the numbers.
    kr->addWidget(kachel(bilder, QStringLiteral("Fotos"), kacheln, QStringLiteral("bestandFotos")), 1);
    kr->addWidget(kachel(grundrisse, QStringLiteral("Grundrisse"), kacheln, QStringLiteral("bestandGrundrisse")), 1);
    kr->addWidget(kachel(unterlagen, QStringLiteral("Unterlagen"), kacheln, QStringLiteral("bestandUnterlagen")), 1);
    m_layout->addWidget(kacheln);

    // These attachments are named in the XML but absent from the package. The note informs and
    // does not block: the start button below is built either way.
    if (!m.fehlend().isEmpty())
        m_layout->addWidget(
            hinweis(QStringLiteral("exclamationmark.triangle"),
                    zahl(m.fehlend().size(),
                         QStringLiteral("1 Anhang steht in der XML, liegt aber nicht im Paket. Meist ist der Export "
                                        "unvollständig."),
                         QStringLiteral(" Anhänge stehen in der XML, liegen aber nicht im Paket. Meist ist der Export "
                                        "unvollständig.")),
                    &RivurSchrift::klein, RivurFarbe::warnung, s, QStringLiteral("bestandFehlend")));

    // For exactly one object the label has no number, "Objekt übernehmen"; for 12 it is "12
    // Objekte übernehmen".
    auto* los = hauptKnopf(zahl(n, QStringLiteral("Objekt übernehmen"), QStringLiteral(" Objekte übernehmen")),
                           m_teile.uhr, s, QStringLiteral("bestandStarten"));
    connect(los, &QAbstractButton::clicked, this, [this] { m_teile.modell.starten(); });
    m_layout->addWidget(los);
    auto* anderes =
        einfacherKnopf(QStringLiteral("Anderes Paket wählen"), m_teile.uhr, s, QStringLiteral("bestandAnderes"));
    // einfacherKnopf sets no size policy, so the button is widened here to match the main button
    // above it.
    anderes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(anderes, &QAbstractButton::clicked, this, [this] { m_teile.modell.zuruecksetzen(); });
    m_layout->addWidget(anderes);
}

// Serves the three stages that wait: opening and creating pass no share and get the spinner,
// uploading passes one when there are attachments. The block is made anew at each geaendert, so no
// pointer to the bar or its texts may be kept between two changes.
void BestandUebernehmen::fortschrittBauen(std::optional<double> anteil, const QString& titel, const QString& zeile) {
    m_layout->addSpacing(int(Abstand::xxxl));
    m_layout->addWidget(fortschrittBlock(m_spalte, m_teile.uhr, anteil, titel, zeile, QStringLiteral("bestand")));
}

void BestandUebernehmen::fertigBauen() {
    const BestandModell& m = m_teile.modell;
    // The result is dereferenced right below. If the stage comes without one, the page stays empty
    // apart from the stretch.
    if (!m.ergebnis()) return;
    const BestandErgebnis& e = *m.ergebnis();
    QWidget* s = m_spalte;
    m_layout->addWidget(text(
        zahl(e.accepted, QStringLiteral("1 Objekt übernommen"), QStringLiteral(" Objekte übernommen")),
        [] { return RivurSchrift::serif(28, Textstil::titel1); }, RivurFarbe::text, s,
        QStringLiteral("bestandUebernommen")));
    m_layout->addWidget(
        text(QStringLiteral("Alle stehen als Entwurf in deiner Liste. Veröffentlicht wird erst, wenn du es sagst."),
             &RivurSchrift::klein, RivurFarbe::textLeise, s));
    // This concerns files that failed in the upload, apart from the objects turned down below;
    // both notes can appear on the same page.
    if (m.fehlgeschlagen() > 0)
        m_layout->addWidget(hinweis(QStringLiteral("exclamationmark.triangle"),
                                    zahl(m.fehlgeschlagen(), QStringLiteral("1 Anhang ließ sich nicht übertragen."),
                                         QStringLiteral(" Anhänge ließen sich nicht übertragen.")),
                                    &RivurSchrift::klein, RivurFarbe::warnung, s,
                                    QStringLiteral("bestandNichtGesendet")));
    // Holds pointers into the model's result instead of copies. They are good for this build alone
    // and must not get into a lambda, as the result may be gone by the time of a click.
    QList<const BestandErgebnis::Objekt*> abgelehnt;
    // An object is listed when it has errors or was not accepted, so one of the two is enough. An
    // accepted object with nothing but warnings does not appear, and its warnings are not shown on
    // this page.
    for (const auto& r : e.results)
        if (!r.errors.isEmpty() || !r.angenommen()) abgelehnt.append(&r);
    if (!abgelehnt.isEmpty()) {
        auto* liste = new QWidget(s);
        liste->setObjectName(QStringLiteral("bestandNichtUebernommen"));
        auto* ll = new QVBoxLayout(liste);
        ll->setContentsMargins(0, 0, 0, 0);
        ll->setSpacing(int(Abstand::xs));
        ll->addWidget(text(QStringLiteral("Nicht übernommen"), &RivurSchrift::ueberschrift, RivurFarbe::text, liste));
        for (const auto* r : abgelehnt) {
            auto* z = new QWidget(liste);
            auto* zl = new QVBoxLayout(z);
            zl->setContentsMargins(0, 0, 0, 0);
            zl->setSpacing(2);
            // An object without a number of its own still gets a heading, so its reasons do not
            // seem to belong to the entry before.
            zl->addWidget(text(r->externalId.value_or(QStringLiteral("Ohne Objektnummer")), &RivurSchrift::textBetont,
                               RivurFarbe::text, z, QStringLiteral("bestandAbgelehnt")));
            // Errors come before warnings in one line: an error A with the warnings B and C reads
            // "A · B · C".
            zl->addWidget(text((r->errors + r->warnings).join(QStringLiteral(" · ")), &RivurSchrift::fussnote,
                               RivurFarbe::textLeise, z, QStringLiteral("bestandGruende")));
            ll->addWidget(z);
        }
        m_layout->addWidget(liste);
    }
    auto* weiter = hauptKnopf(QStringLiteral("Zur Objektliste"), m_teile.uhr, s, QStringLiteral("bestandZurListe"));
    // The model is reset first, so that the page starts afresh when it is next shown. zurListe
    // comes last, after which the lambda touches nothing of the page, so the callback may close
    // it. It is optional; without it the button just resets.
    connect(weiter, &QAbstractButton::clicked, this, [this] {
        m_teile.modell.zuruecksetzen();
        if (m_teile.zurListe) m_teile.zurListe();
    });
    m_layout->addWidget(weiter);
}

void BestandUebernehmen::fehlerBauen(const QString& fehlertext) {
    QWidget* s = m_spalte;
    m_layout->addWidget(hinweis(QStringLiteral("exclamationmark.circle"), QStringLiteral("Das hat nicht geklappt"),
                                &RivurSchrift::ueberschrift, RivurFarbe::fehler, s,
                                QStringLiteral("bestandFehlerTitel")));
    m_layout->addWidget(
        text(fehlertext, &RivurSchrift::klein, RivurFarbe::textLeise, s, QStringLiteral("bestandFehler")));
    auto* neu = hauptKnopf(QStringLiteral("Neu beginnen"), m_teile.uhr, s, QStringLiteral("bestandNeu"));
    // Overrides the full width that hauptKnopf sets. Together with the left alignment below, the
    // button keeps its natural size under the message.
    neu->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(neu, &QAbstractButton::clicked, this, [this] { m_teile.modell.zuruecksetzen(); });
    m_layout->addWidget(neu, 0, Qt::AlignLeft);
}
