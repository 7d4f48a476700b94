/*
 * Mirrors the model's state in widgets: its signals lead to `wurzelZeigen`, which swaps the root,
 * or to `seitenZeigen`, which adjusts the pages stacked over it. Presses go to the model and come
 * back as such a signal, so the view does not change the path itself. Both methods write the
 * title, and a pushed page's title wins over the root's. `m_seiten` and `m_seitenPfad` must match
 * entry for entry. The model is held by reference and must outlive the sheet.
 */
#include "bereiche/neu/NeuesObjektBlatt.h"

#include "bereiche/neu/ImportFortschritt.h"
#include "bereiche/neu/NeuAuswahl.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Knopf.h"
#include "design/Schrift.h"
#include "modell/Dialoge.h"

#include <QHBoxLayout>
#include <QMimeDatabase>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using Inhalt = NeuesObjektBlattModell::Inhalt;

QList<QPair<QString, QStringList>> NeuesObjektBlatt::dateiTypen() {
    // Built on the first call and kept, since it walks the whole MIME database. Names the database
    // lacks are skipped, and a pattern shared by several types is listed once.
    static const QList<QPair<QString, QStringList>> typen = [] {
        const QMimeDatabase db;
        QStringList muster;
        const auto dazu = [&](const QMimeType& t) {
            for (const QString& g : t.globPatterns())
                if (!muster.contains(g)) muster.append(g);
        };
        for (const char* name : {"application/pdf", "text/plain", "application/rtf", "application/vnd.ms-excel",
                                 "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                                 "application/vnd.oasis.opendocument.spreadsheet", "application/vnd.ms-powerpoint",
                                 "application/vnd.openxmlformats-officedocument.presentationml.presentation",
                                 "application/vnd.oasis.opendocument.presentation",
                                 "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                                 "application/msword", "text/csv", "application/zip"})
            if (const QMimeType t = db.mimeTypeForName(QLatin1String(name)); t.isValid()) dazu(t);
        for (const QMimeType& t : db.allMimeTypes())
            if (t.name().startsWith(QLatin1String("image/")) || t.name().startsWith(QLatin1String("audio/"))) dazu(t);
        return QList<QPair<QString, QStringList>>{{QStringLiteral("Unterlagen"), muster},
                                                  {QStringLiteral("Alle Dateien"), {QStringLiteral("*")}}};
    }();
    return typen;
}

NeuesObjektBlatt::NeuesObjektBlatt(NeuesObjektBlattModell& modell, Bauer bauer, Uhr& uhr, QWidget* eltern)
    : QWidget(eltern), m_modell(modell), m_bauer(std::move(bauer)), m_uhr(uhr) {
    setObjectName(QStringLiteral("neuesObjektInhalt"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_zurueck = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Zurück"), uhr, this);
    m_zurueck->setzeSymbol(QStringLiteral("chevron.left"));
    m_zurueck->setObjectName(QStringLiteral("neuZurueck"));
    m_zurueck->setFont(RivurSchrift::textBetont());
    farbeBinden(m_zurueck, RivurFarbe::gold);
    connect(m_zurueck, &QAbstractButton::clicked, this, [this] { m_modell.zurueck(); });
    m_titel = (new Beschriftung({}, &RivurSchrift::ueberschrift, RivurFarbe::text, this))
                  ->benannt(QStringLiteral("neuTitel"));
    m_werkzeug = new RivurKnopf(RivurKnopf::Stil::verweis, {}, uhr, this);
    m_werkzeug->setObjectName(QStringLiteral("neuWerkzeug"));
    m_werkzeug->setFont(RivurSchrift::textBetont());
    farbeBinden(m_werkzeug, RivurFarbe::gold);
    connect(m_werkzeug, &QAbstractButton::clicked, this, [this] { m_modell.schliessen(); });
    // Page titles arrive here through `windowTitle`, so plain text keeps any markup in them from
    // being interpreted.
    m_titel->setTextFormat(Qt::PlainText);
    l->addWidget(new BlattKopf(m_titel, BlattKopf::platz({m_werkzeug, m_zurueck}), nullptr, this));

    m_stapel = new QStackedWidget(this);
    m_stapel->setObjectName(QStringLiteral("neuStapel"));
    m_wurzel = new QStackedWidget(m_stapel);
    m_wurzel->setObjectName(QStringLiteral("neuWurzel"));
    m_stapel->addWidget(m_wurzel);
    l->addWidget(m_stapel, 1);

    connect(&m_modell, &NeuesObjektBlattModell::inhaltGeaendert, this, &NeuesObjektBlatt::wurzelZeigen);
    connect(&m_modell, &NeuesObjektBlattModell::pfadGeaendert, this, &NeuesObjektBlatt::seitenZeigen);
    connect(&m_modell, &NeuesObjektBlattModell::dateiauswahlGewuenscht, this, &NeuesObjektBlatt::dateienWaehlen);
    connect(&m_modell, &NeuesObjektBlattModell::fotoauswahlGewuenscht, this, &NeuesObjektBlatt::fotosWaehlen);
    // The model may already have an import or a path, for which no signal comes any more, so both
    // are drawn once here; without pages this also hides the back button.
    wurzelZeigen();
    seitenZeigen();
}

void NeuesObjektBlatt::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A show event comes at each showing, but the way in is taken once. The zero timer lets the
    // showing finish first, as `startWeg` may open a file picker, and with `this` as context it
    // lapses if the sheet is gone.
    if (m_gestartet) return;
    m_gestartet = true;
    QTimer::singleShot(0, this, [this] { m_modell.startWeg(); });
}

void NeuesObjektBlatt::wurzelZeigen() {
    const Inhalt inhalt = m_modell.inhalt();
    const ImportModell& importe = m_modell.importe();
    // Progress reports arrive here too, with the same kind of content, so the root is rebuilt only
    // when the kind changes and is otherwise updated in place.
    if (inhalt != m_gezeigt) {
        m_gezeigt = inhalt;
        // Reset before the old root goes, or the call to `zeigen` below could reach a progress
        // view that is waiting to be deleted.
        m_fortschritt = nullptr;
        if (m_wurzelInhalt) {
            m_wurzel->removeWidget(m_wurzelInhalt);
            // The old root may be the sender of the signal that led here, as with `neuBeginnen`,
            // so it is deleted only once control is back in the event loop.
            m_wurzelInhalt->deleteLater();
        }
        switch (inhalt) {
        case Inhalt::auswahl: {
            auto* a = new NeuAuswahl(m_modell, m_uhr, m_wurzel);
            connect(a, &NeuAuswahl::dateienGewuenscht, this, &NeuesObjektBlatt::dateienWaehlen);
            connect(a, &NeuAuswahl::fotosGewuenscht, this, &NeuesObjektBlatt::fotosWaehlen);
            connect(a, &NeuAuswahl::seiteGewuenscht, this, [this](NeuSeite s) { m_modell.seiteOeffnen(s); });
            connect(a, &NeuAuswahl::abgelegt, this, [this](const QStringList& p) { m_modell.pfadeAbgelegt(p); });
            m_wurzelInhalt = a;
            break;
        }
        case Inhalt::fortschritt:
            m_fortschritt = new ImportFortschritt(m_uhr, m_wurzel);
            connect(m_fortschritt, &ImportFortschritt::neuBeginnen, this, [this] { m_modell.neuBeginnen(); });
            m_wurzelInhalt = m_fortschritt;
            break;
        // `inhalt` returns this case only when the result and its review part exist, which both
        // dereferences rely on. Unlike `seite`, `m_bauer.pruefen` is called without a test and
        // must be set.
        case Inhalt::pruefen: m_wurzelInhalt = m_bauer.pruefen(importe.ergebnis()->pruefen()->job, m_wurzel); break;
        }
        m_wurzel->addWidget(m_wurzelInhalt);
        m_wurzel->setCurrentWidget(m_wurzelInhalt);
    }
    if (m_fortschritt && importe.stand()) m_fortschritt->zeigen(*importe.stand(), importe.istLink());
    m_werkzeug->setText(m_modell.werkzeugText());
    if (m_seitenPfad.isEmpty()) {
        m_titel->setText(m_modell.titel());
        emit titelGeaendert(m_modell.titel());
    }
}

void NeuesObjektBlatt::seitenZeigen() {
    const QList<NeuSeite>& pfad = m_modell.pfad();
    // Pages below the new end stay as they are; the rest go.
    qsizetype gleich = 0;
    while (gleich < pfad.size() && gleich < m_seitenPfad.size() && pfad.at(gleich) == m_seitenPfad.at(gleich)) ++gleich;
    // Going from {bestand, is24} to {bestand} leaves `gleich` at 1 and drops one page; {link} to
    // {website} leaves it at 0 and replaces the page.
    while (m_seiten.size() > gleich) {
        QWidget* w = m_seiten.takeLast();
        m_seitenPfad.removeLast();
        m_stapel->removeWidget(w);
        w->deleteLater();
    }
    for (qsizetype i = gleich; i < pfad.size(); ++i) {
        QWidget* w = m_bauer.seite ? m_bauer.seite(pfad.at(i), m_stapel) : nullptr;
        // Stops at the first page that cannot be built, so none stands on a missing one. The
        // recorded path is then shorter than the model's, and the next call tries again from
        // there.
        if (!w) break;
        m_seiten.append(w);
        m_seitenPfad.append(pfad.at(i));
        m_stapel->addWidget(w);
    }
    m_stapel->setCurrentWidget(m_seiten.isEmpty() ? static_cast<QWidget*>(m_wurzel) : m_seiten.last());
    m_zurueck->setVisible(!m_seiten.isEmpty());
    m_titel->setText(m_seiten.isEmpty() ? m_modell.titel() : m_seiten.last()->windowTitle());
}

void NeuesObjektBlatt::dateienWaehlen() {
    QList<Dialoge::Dateityp> typen;
    for (const auto& [name, muster] : dateiTypen()) typen.append({name, muster});
    // The answer may come after the model is gone, so the handler holds a guarded pointer rather
    // than the reference.
    QPointer<NeuesObjektBlattModell> m(&m_modell);
    Dialoge::dateienOeffnen(this, QStringLiteral("Dateien wählen"), typen, true, [m](const QStringList& pfade) {
        if (m) m->pfadeGewaehlt(pfade);
    });
}

void NeuesObjektBlatt::fotosWaehlen() {
    // Photos take their own way: image patterns only, and the result goes to `fotosGewaehlt`,
    // which has the files read by `fotosLesen`.
    QStringList muster;
    const QMimeDatabase db;
    for (const QMimeType& t : db.allMimeTypes())
        if (t.name().startsWith(QLatin1String("image/")))
            for (const QString& g : t.globPatterns())
                if (!muster.contains(g)) muster.append(g);
    QPointer<NeuesObjektBlattModell> m(&m_modell);
    Dialoge::dateienOeffnen(this, QStringLiteral("Fotos wählen"), {{QStringLiteral("Bilder"), muster}}, true,
                            [m](const QStringList& pfade) {
                                if (m) m->fotosGewaehlt(pfade);
                            });
}
