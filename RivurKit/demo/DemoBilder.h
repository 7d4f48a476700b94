#pragma once

#include "daten/BildDaten.h"

#include <QString>

// The demo's image addresses, for a storage path: the bytes of the demo file store written to a
// file in the user's private folder (<temp>/rivur-<uid>/demo-bilder, 0700) and addressed there;
// the sample floor plans ("demo-plan-dg.jpg" …) drawn into the file store first; the sample
// names ("demo-1.jpg" …) in the application's resources (qrc:/demo/…); complete web addresses
// as they are. Nothing is private.
class DemoBilder final : public BildDaten {
public:
    // `basis`: the temporary folder the private folder goes in; empty: the system's.
    explicit DemoBilder(QString basis = {}) : m_basis(std::move(basis)) {}

    std::optional<BildAdressen> adressen(const QString& eintrag) const override;
    QCoro::Task<std::optional<BildAdressen>> bildAdresse(QString eintrag, Abbruch abbruch) override;

    // The private folder, made when missing; nothing when it cannot be made safely.
    std::optional<QString> ordner() const;
    // The file name of a storage path: every "/" (and "\") becomes "_"; nothing for "", "." and "..".
    static std::optional<QString> dateiName(const QString& pfad);

private:
    std::optional<QUrl> dateiAus(const QString& eintrag) const;

    QString m_basis;
};
