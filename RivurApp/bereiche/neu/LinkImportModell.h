#pragma once

#include <QObject>
#include <QString>

class ImportModell;

// The page "Link": the typed address, the count of rejected attempts (each one shakes the
// field), and the start of a link import on the state's import model.
class LinkImportModell : public QObject {
    Q_OBJECT
public:
    explicit LinkImportModell(ImportModell& importe, QObject* eltern = nullptr);

    const QString& adresse() const { return m_adresse; }
    void setzeAdresse(QString adresse);
    int falsch() const { return m_falsch; }
    // Anything but blanks and tabs typed.
    bool knopfAktiv() const;
    // A valid address goes to the import model as typed; any other raises `falsch`.
    void starten();

signals:
    void adresseGeaendert();
    void falschGeaendert(int falsch);

private:
    ImportModell& m_importe;
    QString m_adresse;
    int m_falsch = 0;
};
