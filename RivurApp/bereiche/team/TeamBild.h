#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class BildKachelModell;

// The round picture of a member: the preview of the profile photo once its image tile has it,
// else the initials on a plain disc (also while it loads and after a failure).
class TeamBild : public QWidget {
    Q_OBJECT
public:
    TeamBild(BildKachelModell* kacheln, std::optional<QString> pfad, QString name, int groesse,
             QWidget* eltern = nullptr);

    const QString& initialen() const { return m_initialen; }
    // Whether the photo is drawn (else the initials).
    bool zeigtFoto() const;
    QSize sizeHint() const override { return {m_groesse, m_groesse}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    // The photo at the current pixel size, from memory; asks for it when nothing is under way.
    std::optional<QImage> foto();

    BildKachelModell* m_kacheln;
    std::optional<QString> m_pfad;
    QString m_initialen;
    int m_groesse;
};
