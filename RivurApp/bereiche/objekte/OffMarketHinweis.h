#pragma once

#include "katalog/KatalogLesen.h"

#include <QWidget>

#include <optional>

class QLabel;

// The information card on off-market listings: a building symbol in the warning colour beside
// the catalog's title ("eigenTitel") and text ("eigenText"); a missing text stays empty.
class OffMarketHinweis : public QWidget {
    Q_OBJECT
public:
    explicit OffMarketHinweis(const std::optional<KatalogTexte>& texte, QWidget* eltern = nullptr);

    QString titel() const;
    QString text() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void stilSetzen();

    QLabel* m_titel;
    QLabel* m_text;
};
