#include "bereiche/objekte/PapierkorbAnsicht.h"

#include "kern/Zeigbar.h"

#include "teile/ObjektZeileMaler.h"
#include "design/Knopfname.h"
#include "design/Stil.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Beschriftung.h"
#include "design/Farbe.h"
#include "design/Schrift.h"
#include "design/Sinnbild.h"
#include "design/Symbole.h"
#include "modell/Dialoge.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Not named like the base painter's members, which would hide them inside the delegate.
constexpr int zeilenRand = 8, bildSeite = 56, knopfSeite = 44, luecke = 12;

// A trash row as a card: photo, name (two lines at most), the deletion time, and the "…"
// button or, while the row's operation runs, a small progress ring.
class PapierkorbMaler final : public ObjektZeileMaler, public GemalteKnoepfe {
public:
    using ObjektZeileMaler::ObjektZeileMaler;

    QList<GemalterKnopf> gemalteKnoepfe(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.data(PapierkorbZeilen::ArbeitetRolle).toBool()) return {};
        return {{knopfFeld(option.rect).toAlignedRect(), QStringLiteral("Aktionen")}};
    }
    bool helpEvent(QHelpEvent* e, QAbstractItemView* sicht, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        return gemalteKurzinfo(*this, e, sicht, option, index) || ObjektZeileMaler::helpEvent(e, sicht, option, index);
    }

    static QRectF karte(const QRect& zeile) { return QRectF(zeile).adjusted(0.5, 0.5, -0.5, -luecke - 0.5); }
    static QRectF knopfFeld(const QRect& zeile) {
        const QRectF k = karte(zeile);
        return QRectF(k.right() - zeilenRand - knopfSeite, k.center().y() - knopfSeite / 2.0, knopfSeite, knopfSeite);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* ansicht = qobject_cast<const QAbstractItemView*>(option.widget);
        const int breite = ansicht ? ansicht->viewport()->width() : 520;
        const QFontMetricsF mn(RivurSchrift::textBetont()), mf(RivurSchrift::fussnote());
        const qreal textBreite = std::max<qreal>(40, breite - 2 * zeilenRand - bildSeite - knopfSeite - 2 * luecke);
        qreal texte = std::min(namensHoehe(Text::zeigbar(index.data().toString()), textBreite), 2 * mn.lineSpacing());
        if (!index.data(PapierkorbZeilen::GeloeschtRolle).toString().isEmpty()) texte += 4 + mf.lineSpacing();
        const int hoehe = int(std::ceil(std::max<qreal>({bildSeite, knopfSeite, texte}))) + 2 * zeilenRand;
        return QSize(breite, hoehe + luecke);
    }

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        maler->save();
        maler->setRenderHint(QPainter::Antialiasing);
        const QRectF k = karte(option.rect);
        QPainterPath form;
        form.addRoundedRect(k, 16, 16);
        maler->fillPath(form, RivurFarbe::karte.jetzt());
        maler->setPen(QPen(RivurFarbe::linie.jetzt(), 1));
        maler->drawPath(form);
        const QRectF bild(k.left() + zeilenRand, k.center().y() - bildSeite / 2.0, bildSeite, bildSeite);
        fotoMalen(*maler, bild, 10, index.data(PapierkorbZeilen::BildRolle).toString(), option.widget, 0.2);

        const QRectF rechts = knopfFeld(option.rect);
        const qreal links = bild.right() + luecke, breite = std::max<qreal>(1, rechts.left() - luecke - links);
        const QFont nameSchrift = RivurSchrift::textBetont(), fussSchrift = RivurSchrift::fussnote();
        const QFontMetricsF mn(nameSchrift), mf(fussSchrift);
        const QString geloescht = index.data(PapierkorbZeilen::GeloeschtRolle).toString();
        const QStringList zeilen = namensZeilen(Text::zeigbar(index.data().toString()), breite);
        const qreal hoehe = zeilen.size() * mn.lineSpacing() + (geloescht.isEmpty() ? 0 : 4 + mf.lineSpacing());
        qreal y = k.center().y() - hoehe / 2;
        maler->setFont(nameSchrift);
        maler->setPen(RivurFarbe::text.jetzt());
        for (const QString& z : zeilen) {
            maler->drawText(QRectF(links, y, breite, mn.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, z);
            y += mn.lineSpacing();
        }
        if (!geloescht.isEmpty()) {
            maler->setFont(fussSchrift);
            maler->setPen(RivurFarbe::textLeise.jetzt());
            maler->drawText(QRectF(links, y + 4, breite, mf.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
                            mf.elidedText(geloescht, Qt::ElideRight, breite));
        }

        if (index.data(PapierkorbZeilen::ArbeitetRolle).toBool()) {
            const QRectF ring(rechts.center() - QPointF(8, 8), QSizeF(16, 16));
            maler->setPen(QPen(RivurFarbe::linie.jetzt(), 2));
            maler->drawEllipse(ring);
            maler->setPen(QPen(RivurFarbe::textLeise.jetzt(), 2, Qt::SolidLine, Qt::RoundCap));
            maler->drawArc(ring, 90 * 16, -120 * 16);
        } else {
            const QRectF symbol(rechts.center() - QPointF(10, 10), QSizeF(20, 20));
            Symbole::malen(*maler, symbol, QStringLiteral("ellipsis"), RivurFarbe::textLeise.jetzt());
        }
        maler->restore();
    }

private:
    // The name in at most two lines, the second elided.
    static QStringList namensZeilen(const QString& name, qreal breite) {
        const QFont schrift = RivurSchrift::textBetont();
        QTextLayout satz(name, schrift);
        QTextOption art;
        art.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        satz.setTextOption(art);
        satz.beginLayout();
        QStringList zeilen;
        while (true) {
            QTextLine z = satz.createLine();
            if (!z.isValid()) break;
            z.setLineWidth(breite);
            if (zeilen.size() == 1) {
                zeilen.append(
                    QFontMetricsF(schrift).elidedText(name.mid(z.textStart()).simplified(), Qt::ElideRight, breite));
                break;
            }
            zeilen.append(name.mid(z.textStart(), z.textLength()).trimmed());
        }
        satz.endLayout();
        if (zeilen.isEmpty()) zeilen.append(QString());
        return zeilen;
    }
    static qreal namensHoehe(const QString& name, qreal breite) {
        return namensZeilen(name, breite).size() * QFontMetricsF(RivurSchrift::textBetont()).lineSpacing();
    }

    bool editorEvent(QEvent* e, QAbstractItemModel* modell, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* maus = static_cast<QMouseEvent*>(e);
            if (maus->button() == Qt::LeftButton && knopfFeld(option.rect).contains(maus->position()) &&
                !index.data(PapierkorbZeilen::ArbeitetRolle).toBool()) {
                aktionenGewuenscht(index);
                return true;
            }
        }
        return ObjektZeileMaler::editorEvent(e, modell, option, index);
    }

public:
    std::function<void(const QModelIndex&)> beiAktionen;
    void aktionenGewuenscht(const QModelIndex& index) {
        if (beiAktionen) beiAktionen(index);
    }
};
}  // namespace

PapierkorbAnsicht::PapierkorbAnsicht(ObjekteModell& modell, Uhr& uhr, BildDaten& bilder, BildLadeDaten& lader,
                                     QWidget* eltern)
    : QDialog(eltern), m_modell(modell, uhr) {
    setObjectName(QStringLiteral("papierkorb"));
    setWindowTitle(QStringLiteral("Papierkorb"));
    setModal(true);
    setMinimumSize(520, 480);
    resize(580, 520);

    auto* aussen = new QVBoxLayout(this);
    // The head flush at the top; the rows 20 pixels in from the sheet's sides.
    const QMargins rand = aussen->contentsMargins();
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // The sheet's head: its title centred, "Fertig" at the confirm place.
    auto* fertig = new QPushButton(QStringLiteral("Fertig"), this);
    textKnopf(fertig, true);
    fertig->setObjectName(QStringLiteral("fertig"));
    fertig->setDefault(true);
    connect(fertig, &QPushButton::clicked, this, &QDialog::accept);
    aussen->addWidget(new BlattKopf(QStringLiteral("Papierkorb"), nullptr, fertig, this));
    m_seiten = new QStackedWidget(this);

    auto* leer = new QWidget(m_seiten);
    leer->setObjectName(QStringLiteral("papierkorbLeer"));
    auto* leerSpalte = new QVBoxLayout(leer);
    leerSpalte->setSpacing(8);
    leerSpalte->addStretch(1);
    leerSpalte->addWidget(new Sinnbild(QStringLiteral("trash"), 48, RivurFarbe::textBlass, leer), 0, Qt::AlignHCenter);
    auto* leerTitel =
        new Beschriftung(QStringLiteral("Der Papierkorb ist leer"), RivurSchrift::ueberschrift, RivurFarbe::text, leer);
    leerTitel->setAlignment(Qt::AlignCenter);
    auto* leerText = new Beschriftung(QStringLiteral("Gelöschte Objekte liegen hier, bis du sie endgültig löschst."),
                                      RivurSchrift::text, RivurFarbe::textLeise, leer);
    leerText->setAlignment(Qt::AlignCenter);
    leerSpalte->addWidget(leerTitel);
    leerSpalte->addWidget(leerText);
    leerSpalte->addStretch(1);
    m_seiten->addWidget(leer);

    // The filled page: note, rows and message in one column 20 pixels in from the sheet's edges,
    // at most 720 pixels wide and centred.
    auto* gefuellt = new QWidget(m_seiten);
    auto* mitte = new QHBoxLayout(gefuellt);
    mitte->setContentsMargins(0, 0, 0, 0);
    auto* inhalt = new QWidget(gefuellt);
    inhalt->setObjectName(QStringLiteral("papierkorbSpalte"));
    inhalt->setMaximumWidth(720);
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 20, 0, 20);
    spalte->setSpacing(0);
    auto* hinweis = new Beschriftung(
        QStringLiteral(
            "Wiederhergestellte Objekte landen im Archiv. Anfragen zu gelöschten Objekten bleiben erhalten."),
        RivurSchrift::klein, RivurFarbe::textLeise, inhalt);
    hinweis->setObjectName(QStringLiteral("papierkorbHinweis"));
    spalte->addWidget(hinweis);
    spalte->addSpacing(luecke + 4);
    m_liste = new QListView(inhalt);
    m_liste->setObjectName(QStringLiteral("papierkorbListe"));
    m_liste->setFrameShape(QFrame::NoFrame);
    m_liste->setModel(&m_modell.zeilen());
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setUniformItemSizes(false);
    m_liste->setMouseTracking(true);
    m_liste->viewport()->setAutoFillBackground(false);
    m_liste->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* maler = new PapierkorbMaler(bilder, lader, m_liste);
    maler->beiAktionen = [this](const QModelIndex& i) {
        menueOeffnen(i, m_liste->viewport()->mapToGlobal(
                            PapierkorbMaler::knopfFeld(m_liste->visualRect(i)).bottomLeft().toPoint()));
    };
    m_liste->setItemDelegate(maler);
    connect(maler, &ObjektZeileMaler::bildGeladen, m_liste->viewport(), qOverload<>(&QWidget::update));
    connect(m_liste, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const QModelIndex i = m_liste->indexAt(p);
        if (i.isValid()) menueOeffnen(i, m_liste->viewport()->mapToGlobal(p));
    });
    // Return or Enter on a row opens its actions below its "…" button.
    connect(m_liste, &QAbstractItemView::activated, this, [maler](const QModelIndex& i) {
        if (!i.data(PapierkorbZeilen::ArbeitetRolle).toBool()) maler->aktionenGewuenscht(i);
    });
    spalte->addWidget(m_liste, 1);
    m_meldung = new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, inhalt);
    m_meldung->setObjectName(QStringLiteral("meldung"));
    spalte->addWidget(m_meldung);
    // The list is no taller than its rows, so that the failure sentence stands right below the
    // last one; what the column has left stays free below it.
    spalte->addStretch(0);
    const auto hoeheAnpassen = [this] {
        int hoehe = 2 * m_liste->frameWidth();
        for (int i = 0; i < m_modell.zeilen().rowCount(); ++i) hoehe += m_liste->sizeHintForRow(i);
        m_liste->setMaximumHeight(std::max(hoehe, 1));
    };
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_modell.zeilen(), signal, m_liste, hoeheAnpassen);
    connect(&m_modell.zeilen(), &QAbstractItemModel::modelReset, m_liste, hoeheAnpassen);
    connect(&m_modell.zeilen(), &QAbstractItemModel::dataChanged, m_liste, hoeheAnpassen);
    connect(&m_modell.zeilen(), &QAbstractItemModel::layoutChanged, m_liste, hoeheAnpassen);
    hoeheAnpassen();
    // The column takes the width up to its maximum; only beyond that the sides share the rest.
    mitte->addStretch(1);
    mitte->addWidget(inhalt, 10000);
    mitte->addStretch(1);
    m_seiten->addWidget(gefuellt);
    auto* seitenRand = new QVBoxLayout;
    seitenRand->setContentsMargins(20, int(Abstand::xs), 20, rand.bottom());
    seitenRand->addWidget(m_seiten);
    aussen->addLayout(seitenRand, 1);

    connect(&m_modell, &PapierkorbModell::geaendert, this, [this] {
        zeigen();
        frageZeigen();
    });
    zeigen();
}

QMenu* PapierkorbAnsicht::aktionenMenue(int zeile, QWidget* eltern) {
    auto* menue = new QMenu(eltern);
    menue->setObjectName(QStringLiteral("papierkorbAktionen"));
    if (!m_modell.zeilen().gueltig(zeile)) return menue;
    const Objekt o = m_modell.zeilen().eintrag(zeile);
    QAction* zurueck = menue->addAction(Symbole::icon(QStringLiteral("arrow.uturn.backward"), RivurFarbe::text.jetzt()),
                                        QStringLiteral("Wiederherstellen"));
    zurueck->setObjectName(QStringLiteral("wiederherstellen"));
    connect(zurueck, &QAction::triggered, this, [this, o] { m_modell.wiederherstellen(o); });
    QAction* weg = menue->addAction(Symbole::icon(QStringLiteral("trash"), RivurFarbe::fehler.jetzt()),
                                    QStringLiteral("Endgültig löschen"));
    weg->setObjectName(QStringLiteral("endgueltigLoeschen"));
    alsZerstoerend(weg);
    connect(weg, &QAction::triggered, this, [this, o] { m_modell.fragen(o); });
    return menue;
}

void PapierkorbAnsicht::menueOeffnen(const QModelIndex& index, const QPoint& global) {
    QMenu* menue = aktionenMenue(index.row(), this);
    menue->setAttribute(Qt::WA_DeleteOnClose);
    menue->popup(global);
}

void PapierkorbAnsicht::zeigen() {
    const bool leer = m_modell.zeilen().anzahl() == 0;
    m_seiten->setCurrentIndex(leer ? 0 : 1);
    m_meldung->setText(m_modell.meldung());
    m_meldung->setVisible(!leer && !m_modell.meldung().isEmpty());
}

void PapierkorbAnsicht::frageZeigen() {
    const auto& frage = m_modell.endgueltigFragen();
    if (!frage || m_frage) return;
    using R = Dialoge::Knopf::Rolle;
    Dialoge::Frage f{QStringLiteral("endgueltigFrage"),
                     QStringLiteral("Endgültig löschen?"),
                     PapierkorbModell::frageText(*frage),
                     {{QStringLiteral("frageLoeschen"), QStringLiteral("Endgültig löschen"), R::zerstoerend},
                      {QStringLiteral("frageAbbrechen"), QStringLiteral("Abbrechen"), R::abbrechen}}};
    f.art = Dialoge::Frage::Art::warnung;
    m_frage = Dialoge::fragen(this, f, [this, objekt = *frage](const QString& antwort) {
        m_frage.clear();
        m_modell.fragen(std::nullopt);
        if (antwort == u"frageLoeschen") m_modell.endgueltigLoeschen(objekt);
    });
}
