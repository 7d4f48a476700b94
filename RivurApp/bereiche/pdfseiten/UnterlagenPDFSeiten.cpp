#include "bereiche/pdfseiten/UnterlagenPDFSeiten.h"

#include "bereiche/pdfseiten/SeitenBild.h"
#include "bereiche/pdfseiten/UnterlagenPDFSeitenModell.h"
#include "design/AuswahlPille.h"
#include "design/Beschriftung.h"
#include "design/Blatt.h"
#include "design/Eingabe.h"
#include "design/Grund.h"
#include "design/Knopf.h"
#include "design/Ruetteln.h"
#include "design/Schrift.h"
#include "design/Zustandsknopf.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

// One row per page; the cells draw themselves from the model.
class SeitenListe : public QAbstractListModel {
public:
    explicit SeitenListe(const UnterlagenPDFSeitenModell& modell, QObject* eltern)
        : QAbstractListModel(eltern), m_modell(modell) {}
    int rowCount(const QModelIndex& eltern = {}) const override { return eltern.isValid() ? 0 : m_modell.seitenzahl(); }
    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid()) return {};
        if (rolle == Qt::DisplayRole || rolle == Qt::AccessibleTextRole)
            return QStringLiteral("Seite %1").arg(index.row() + 1);
        if (rolle == Qt::CheckStateRole) return m_modell.gewaehltIst(index.row()) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
        if (!m_modell.laeuft() && !m_modell.gedimmt(index.row())) f |= Qt::ItemIsEnabled;
        return f;
    }
    void allesGeaendert() {
        if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
    }

private:
    const UnterlagenPDFSeitenModell& m_modell;
};

UnterlagenPDFSeiten::UnterlagenPDFSeiten(UnterlagenPDFSeitenModell& modell, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern), m_modell(&modell), m_uhr(&uhr) {
    // Loading starts before the sheet is built; `zeigen` below shows what it has come to so far.
    m_modell->laden();
    setObjectName(QStringLiteral("pdfSeitenBlatt"));
    setWindowTitle(QStringLiteral("Seiten als Bild"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(560, 560);
    // A large sheet, as the photo sheet: room for more than one row of pages.
    resize(820, 680);

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    m_abbrechen = new RivurKnopf(RivurKnopf::Stil::verweis, QStringLiteral("Abbrechen"), uhr, this);
    m_abbrechen->setObjectName(QStringLiteral("pdfSeitenAbbrechen"));
    connect(m_abbrechen, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* titel =
        (new Beschriftung(QStringLiteral("Seiten als Bild"), RivurSchrift::ueberschrift, RivurFarbe::text, this))
            ->benannt(QStringLiteral("pdfSeitenTitel"));
    m_weiter = new RivurKnopf(RivurKnopf::Stil::verweis, QString(), uhr, this);
    m_weiter->setObjectName(QStringLiteral("pdfSeitenUebernehmen"));
    QFont knopfSchrift = RivurSchrift::klein();
    knopfSchrift.setWeight(RivurSchrift::gewicht(QFont::Medium));
    m_weiter->setFont(knopfSchrift);
    connect(m_weiter, &QAbstractButton::clicked, m_modell, &UnterlagenPDFSeitenModell::uebernehmen);
    // The kit's head: "Abbrechen" at the cancel place, the title centred over the whole width,
    // the take-over button at the confirm place.
    aussen->addWidget(new BlattKopf(titel, m_abbrechen, m_weiter, this));

    auto* grund = new RivurGrund(false, this);
    aussen->addWidget(grund, 1);
    auto* spalte = new QVBoxLayout(grund);
    spalte->setContentsMargins(20, 20, 20, 20);
    spalte->setSpacing(16);
    m_einleitung = (new Beschriftung(m_modell->einleitung(), RivurSchrift::klein, RivurFarbe::textLeise, grund))
                       ->benannt(QStringLiteral("pdfSeitenEinleitung"));
    m_einleitung->setWordWrap(true);
    spalte->addWidget(m_einleitung);

    m_ziel = new AuswahlPille({{UnterlagenPDFSeitenModell::grundrisse, QStringLiteral("Grundrisse")},
                               {UnterlagenPDFSeitenModell::bilder, QStringLiteral("Objektfotos")}},
                              m_modell->ziel(), uhr, grund);
    m_ziel->setObjectName(QStringLiteral("pdfSeitenZiel"));
    m_ziel->setAccessibleName(QStringLiteral("Ziel"));
    connect(m_ziel, &AuswahlPille::auswahlGeaendert, m_modell,
            [this](const QVariant& wert) { m_modell->setzeZiel(wert.toString()); });
    m_ziel->setVisible(!m_modell->istEinheit());
    spalte->addWidget(m_ziel);

    m_kopf = new QWidget(grund);
    auto* kopf = new QHBoxLayout(m_kopf);
    kopf->setContentsMargins(0, 0, 0, 0);
    m_zahl = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::textBlass, m_kopf))
                 ->benannt(QStringLiteral("pdfSeitenZahl"));
    m_alle = new QPushButton(m_kopf);
    m_alle->setObjectName(QStringLiteral("pdfSeitenAlle"));
    m_alle->setFont(RivurSchrift::klein());
    textKnopf(m_alle);
    connect(m_alle, &QPushButton::clicked, m_modell, &UnterlagenPDFSeitenModell::alleOderKeine);
    kopf->addWidget(m_zahl);
    kopf->addStretch(1);
    kopf->addWidget(m_alle);
    spalte->addWidget(m_kopf);

    m_laden = new QWidget(grund);
    m_laden->setObjectName(QStringLiteral("pdfSeitenLaedt"));
    auto* laden = new QHBoxLayout(m_laden);
    laden->setContentsMargins(0, 48, 0, 48);
    m_kreisel = new KreiselAnsicht(uhr, m_laden);
    laden->addWidget(m_kreisel, 0, Qt::AlignCenter);
    spalte->addWidget(m_laden);

    m_raster = new QListView(grund);
    m_raster->setObjectName(QStringLiteral("pdfSeitenRaster"));
    m_raster->setViewMode(QListView::IconMode);
    m_raster->setFlow(QListView::LeftToRight);
    m_raster->setWrapping(true);
    m_raster->setResizeMode(QListView::Adjust);
    m_raster->setMovement(QListView::Static);
    m_raster->setUniformItemSizes(true);
    m_raster->setSelectionMode(QAbstractItemView::NoSelection);
    m_raster->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_raster->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_raster->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    RivurGrund::durchscheinen(m_raster);
    m_raster->viewport()->installEventFilter(this);
    connect(m_raster, &QListView::clicked, m_modell,
            [this](const QModelIndex& index) { m_modell->umschalten(index.row()); });
    spalte->addWidget(m_raster, 1);

    m_fehler = (new Beschriftung(QString(), RivurSchrift::fussnote, RivurFarbe::fehler, grund))
                   ->benannt(QStringLiteral("pdfSeitenFehler"));
    m_fehler->setWordWrap(true);
    m_ruetteln = Ruetteleffekt::anbringen(m_fehler, uhr);
    spalte->addWidget(m_fehler);
    // The grid grows up to the height of its pages (see rasterAnpassen), the room below them
    // stays empty: a failure stands right below the pages.
    spalte->addStretch(0);

    connect(m_modell, &UnterlagenPDFSeitenModell::geaendert, this, &UnterlagenPDFSeiten::zeigen);
    connect(m_modell, &UnterlagenPDFSeitenModell::schliessen, this, &QDialog::accept);
    zeigen();
}

UnterlagenPDFSeiten::~UnterlagenPDFSeiten() = default;

void UnterlagenPDFSeiten::reject() {
    if (m_modell->laeuft()) return;
    QDialog::reject();
}

bool UnterlagenPDFSeiten::sichtbar(int seite) const {
    if (!m_liste || !m_raster->isVisible()) return false;
    return m_raster->visualRect(m_liste->index(seite)).intersects(m_raster->viewport()->rect());
}

void UnterlagenPDFSeiten::bilderHalten(bool an) {
    m_bilderHalten = an;
    if (m_bilder) m_bilder->halten(an);
}

void UnterlagenPDFSeiten::zeigen() {
    const UnterlagenPDFSeitenModell& m = *m_modell;
    const bool laeuft = m.laeuft().has_value();
    const bool geladen = m.werk() != nullptr;
    m_ziel->setEnabled(!laeuft);
    if (m_ziel->auswahl() != m.ziel()) m_ziel->setzeAuswahl(m.ziel());
    m_kopf->setVisible(geladen);
    m_raster->setVisible(geladen);
    m_laden->setVisible(m.laedt());
    m_zahl->setText(m.kopfText());
    m_alle->setText(m.alleText());
    m_alle->setEnabled(!laeuft);
    m_raster->setEnabled(!laeuft);
    m_abbrechen->setEnabled(!laeuft);
    m_weiter->setText(m.knopfText());
    m_weiter->setEnabled(m.knopfFrei());
    m_fehler->setVisible(m.fehler().has_value());
    m_fehler->setText(m.fehler().value_or(QString()));
    m_ruetteln->setzeAusloeser(m.fehlerZaehler());
    if (m.werk() && !m_liste) {
        // The sheet is laid out with the grid in place before the grid gets its pages, so that
        // its cells are laid out once, at the grid's width.
        if (isVisible()) m_raster->parentWidget()->layout()->activate();
        m_bilder = new SeitenBilder(
            m.werk(), [this](int seite) { return sichtbar(seite); }, *m_uhr, this);
        m_bilder->halten(m_bilderHalten);
        // A thumbnail that fades in from nothing leaves its cell as it is; the fade's steps paint it.
        connect(m_bilder, &SeitenBilder::fertig, this, [this](int seite) {
            if (m_bilder->einblendung(seite) > 0) m_raster->update(m_liste->index(seite));
        });
        connect(m_bilder, &SeitenBilder::bewegt, this, [this](int seite) { m_raster->update(m_liste->index(seite)); });
        m_zelle = new SeitenBild(m, *m_bilder, this);
        m_raster->setItemDelegate(m_zelle);
        m_liste = new SeitenListe(m, this);
        m_raster->setModel(m_liste);
        rasterAnpassen();
    } else if (m_liste) {
        m_liste->allesGeaendert();
    }
}

void UnterlagenPDFSeiten::rasterAnpassen() {
    if (!m_zelle) return;
    // The list view wraps a row whose cells end exactly at the viewport's edge: one pixel is kept
    // free, or a width that is a whole multiple of the cells puts its last page on a row of its
    // own that the grid's height leaves out.
    const int breite = m_raster->viewport()->width() - 1;
    // Each grid cell carries half a gap on either side of its page, so the columns fill the width.
    const int spalten = std::max(1, breite / (mindestBreite + luecke));
    const int zellBreite = std::max(mindestBreite, breite / spalten - luecke);
    const int zeilenHoehe = SeitenBild::hoehe(zellBreite) + luecke;
    const int seiten = m_liste ? m_liste->rowCount() : 0;
    // A resize that keeps the columns and the cells' size (such as one of the height alone) lays
    // nothing out anew.
    const std::array<int, 4> gelegt{spalten, zellBreite, zeilenHoehe, seiten};
    if (gelegt == m_gelegt) return;
    m_gelegt = gelegt;
    m_zellBreite = zellBreite;
    m_raster->setGridSize(QSize(m_zellBreite + luecke, zeilenHoehe));
    const int zeilen = (seiten + spalten - 1) / spalten;
    m_raster->setMaximumHeight(std::max(zeilenHoehe, zeilen * zeilenHoehe) + 2 * m_raster->frameWidth());
    m_zelle->setzeBreite(m_zellBreite);
    m_raster->doItemsLayout();
}

void UnterlagenPDFSeiten::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    rasterAnpassen();
}

void UnterlagenPDFSeiten::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    rasterAnpassen();
}

bool UnterlagenPDFSeiten::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == m_raster->viewport() && e->type() == QEvent::Resize) rasterAnpassen();
    return QDialog::eventFilter(objekt, e);
}
