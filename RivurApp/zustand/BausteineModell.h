#pragma once

#include "daten/BausteinDaten.h"
#include "kern/RivurFehler.h"
#include "model/Textbaustein.h"

#include <QAbstractListModel>
#include <QCoro/QCoroTask>

// The office's text blocks of every field group, shared by the text fields, their block menu
// and the management screen. The list changes only with what the data source answered; the
// data source is passed to each operation, never kept. Setters compare before they notify.
class BausteineModell : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rolle { IdRolle = Qt::UserRole + 1, TopfRolle };

    struct Laden {
        // fehler: the last load failed while no list was loaded; fehlt: the backend has no
        // text-block store.
        enum class Art { fehler, nochNicht, laedt, fertig, fehlt };
        Art art = Art::nochNicht;
        std::optional<RivurFehler> fehler;
        friend bool operator==(const Laden&, const Laden&) = default;
    };

    explicit BausteineModell(QObject* eltern = nullptr) : QAbstractListModel(eltern) {}

    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Textbaustein>& liste() const { return m_liste; }
    const Laden& laden() const { return m_laden; }

    // The blocks of one field group (exact key), in list order.
    QList<Textbaustein> fuer(const QString& topf) const;
    // Never throws; a failed reload of a loaded list changes nothing.
    QCoro::Task<void> ladenAusfuehren(BausteinDaten& daten, Abbruch abbruch);
    // Throws the data source's error; the block stays then.
    QCoro::Task<void> loeschen(QUuid id, BausteinDaten& daten, Abbruch abbruch);
    // A block the data source created or changed, put into the list in order.
    void hinzufuegen(const Textbaustein& baustein);
    void ersetzen(const Textbaustein& baustein);
    // Empty and never loaded (sign-out, reset); loads still running drop their answers.
    void zuruecksetzen();

    // Stable: by order number, then blocks with a creation time (in text order) before those
    // without, then list position.
    static QList<Textbaustein> sortiert(QList<Textbaustein> liste);

signals:
    void listeGeaendert();
    void ladenGeaendert();

private:
    void setzeListe(QList<Textbaustein> neu);
    void setzeLaden(Laden neu);

    QList<Textbaustein> m_liste;
    Laden m_laden;
    quint64 m_generation = 0;  // counts resets; answers of an older one are dropped
};
