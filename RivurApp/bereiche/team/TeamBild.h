#pragma once

#include <QWidget>

#include <optional>

class TeamBildQuelle;

// The round picture of a member: the profile photo once it has loaded, else the initials on a
// plain disc. Hidden from assistive technology.
class TeamBild : public QWidget {
    Q_OBJECT
public:
    TeamBild(TeamBildQuelle* quelle, std::optional<QString> pfad, QString name, int groesse, QWidget* eltern = nullptr);

    const QString& initialen() const { return m_initialen; }
    // Whether the photo is drawn (else the initials).
    bool zeigtFoto() const;
    QSize sizeHint() const override { return {m_groesse, m_groesse}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    TeamBildQuelle* m_quelle;
    std::optional<QString> m_pfad;
    QString m_initialen;
    int m_groesse;
};
