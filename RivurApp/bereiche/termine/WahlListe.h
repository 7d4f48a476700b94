#pragma once

#include "modell/SchluesselListe.h"

#include <QString>
#include <QUuid>

// A row of a picker: the record's id (null for the "none" row) and its text.
struct WahlEintrag {
    QUuid id;
    QString text;
    friend bool operator==(const WahlEintrag&, const WahlEintrag&) = default;
};

// The rows of a picker of listings or contacts, the "none" row first.
class WahlListe : public SchluesselListe<WahlEintrag, QString> {
public:
    explicit WahlListe(QObject* eltern = nullptr)
        : SchluesselListe([](const WahlEintrag& e) { return e.id; }, [](const WahlEintrag& e) { return e.text; },
                          eltern) {}

    static constexpr int idRolle = Qt::UserRole + 1;

    QVariant data(const QModelIndex& index, int rolle) const override {
        if (!index.isValid() || !gueltig(index.row())) return {};
        if (rolle == Qt::DisplayRole) return anzeige(index.row());
        if (rolle == idRolle) return schluessel(index.row());
        return {};
    }
};
