/*
 * Mirrors the queue's jobs for one listing and kind into list rows and answers the view's roles
 * from them. A signal from the queue resyncs all rows through the keyed base list, while a network
 * change only announces the rows anew. The tile buttons go back to the queue by job id; the rows
 * move only once the queue signals the result.
 */
#include "bereiche/fotos/UploadKachelnModell.h"

#include "services/NetzLage.h"

namespace {

UploadKachelAnzeige anzeigen(const UploadWarteschlange::Auftrag& a) {
    UploadKachelAnzeige z;
    if (a.vorschau) z.vorschau = QImage::fromData(*a.vorschau);
    return z;
}

}  // namespace

UploadKachelnModell::UploadKachelnModell(UploadWarteschlange& uploads, NetzLage& netz, QUuid objekt, bool grundriss,
                                         QObject* eltern)
    : SchluesselListe(
          [](const UploadWarteschlange::Auftrag& a) { return a.id; }, anzeigen,
          // The preview is decoded again only when its bytes changed.
          [](const UploadWarteschlange::Auftrag& neu, const UploadWarteschlange::Auftrag& alt,
             const UploadKachelAnzeige& vorher) { return neu.vorschau == alt.vorschau ? vorher : anzeigen(neu); },
          eltern),
      m_uploads(uploads),
      m_netz(netz),
      m_objekt(objekt),
      m_grundriss(grundriss) {
    connect(&m_uploads, &UploadWarteschlange::geaendert, this, &UploadKachelnModell::abgleichen);
    // The offline state belongs to no job, so a resync would find nothing changed; every row is
    // announced instead, and views ask again for tooltip and wait mark. The check on the count
    // avoids an invalid index range for an empty list.
    connect(&m_netz, &NetzLage::geaendert, this, [this] {
        if (anzahl() > 0) emit dataChanged(index(0), index(anzahl() - 1));
    });
    abgleichen();
}

void UploadKachelnModell::abgleichen() { setzen(m_uploads.auftraegeFuer(m_objekt, m_grundriss)); }

bool UploadKachelnModell::offline() const { return m_netz.offline(); }

QVariant UploadKachelnModell::data(const QModelIndex& i, int rolle) const {
    if (!i.isValid() || !gueltig(i.row())) return {};
    const UploadWarteschlange::Auftrag& a = eintrag(i.row());
    const bool fehler = a.stand.art == UploadWarteschlange::Stand::Art::fehler;
    const QString art = a.grundriss ? QStringLiteral("Grundriss") : QStringLiteral("Foto");
    switch (rolle) {
    case Qt::DisplayRole: return fehler ? nichtHochgeladen : QString();
    case Qt::ToolTipRole:
        // The error wins over the offline hint: a job that failed keeps its error text as tooltip
        // even while there is no connection.
        if (fehler) return a.stand.text;
        return offline() ? wartetAufVerbindung : QVariant();
    case Qt::AccessibleTextRole:
        if (fehler) return art + QStringLiteral(" nicht hochgeladen: ") + a.stand.text;
        return art + (offline() ? QStringLiteral(" wartet auf Verbindung") : QStringLiteral(" wird hochgeladen"));
    case BildRolle: return anzeige(i.row()).vorschau;
    case FehlerRolle: return fehler;
    case OfflineRolle: return offline();
    case GrundrissRolle: return a.grundriss;
    case IdRolle: return a.id;
    default: return {};
    }
}

// Looks through the whole queue, not this model's rows, so a button pressed on a tile whose job
// has just gone does nothing.
bool UploadKachelnModell::haelt(QUuid id) const {
    for (const auto& a : m_uploads.auftraege())
        if (a.id == id) return true;
    return false;
}

void UploadKachelnModell::nochmal(QUuid id) {
    if (haelt(id)) m_uploads.wiederholen(id);
}

void UploadKachelnModell::weg(QUuid id) {
    if (haelt(id)) m_uploads.verwerfen(id);
}
