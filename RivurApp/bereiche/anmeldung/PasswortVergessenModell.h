#pragma once

#include "bereiche/anmeldung/AnmeldeTeile.h"
#include "design/Zustandsknopf.h"

#include <QObject>
#include <QString>

#include <optional>

// The reset sheet's state. The request runs to its end in the application state's scope; its
// result is dropped when the sheet is gone.
class PasswortVergessenModell : public QObject {
    Q_OBJECT
public:
    PasswortVergessenModell(AnmeldeTeile teile, QString email, QObject* eltern = nullptr);

    static inline const QString gesendet = QStringLiteral("Prüfe dein Postfach für den Link zum Zurücksetzen.");

    const QString& email() const { return m_email; }
    const Knopfzustand& knopf() const { return m_knopf; }
    const std::optional<QString>& meldung() const { return m_meldung; }

    void setzeEmail(const QString& wert);
    void senden();

signals:
    void geaendert();
    // 1.6 s after a sent link, or at once when that wait is cut short.
    void schliessen();

private:
    void setzeKnopf(const Knopfzustand& wert);
    void setzeMeldung(const std::optional<QString>& wert);

    AnmeldeTeile m_teile;
    QString m_email;
    Knopfzustand m_knopf = Knopfzustand::bereit();
    std::optional<QString> m_meldung;
};
