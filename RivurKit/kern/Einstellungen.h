#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Typed access to the user defaults. Values keep their JSON type on disk (a JSON file in the
// user's configuration folder); a value of the wrong form reads as absent.
class Einstellungen {
public:
    // The application's own store.
    static Einstellungen& standard();
    // The file of the application's own store, when given before its first use (test programs
    // running side by side each take a file of their own).
    static void standardDateiFestlegen(const QString& datei);
    // A store in the given file; tests use a file in a temporary folder.
    explicit Einstellungen(const QString& datei);

    std::optional<bool> wahr(const QString& schluessel) const;
    std::optional<QString> text(const QString& schluessel) const;
    std::optional<double> zahl(const QString& schluessel) const;
    std::optional<qint64> ganz(const QString& schluessel) const;
    std::optional<QStringList> texte(const QString& schluessel) const;
    // Raw bytes, kept as Base64 text.
    std::optional<QByteArray> daten(const QString& schluessel) const;

    void setzen(const QString& schluessel, bool wert);
    void setzen(const QString& schluessel, const QString& wert);
    void setzen(const QString& schluessel, const char16_t* wert) { setzen(schluessel, QString::fromUtf16(wert)); }
    void setzen(const QString& schluessel, double wert);
    void setzen(const QString& schluessel, qint64 wert);
    void setzen(const QString& schluessel, int wert) { setzen(schluessel, static_cast<qint64>(wert)); }
    void setzen(const QString& schluessel, const QStringList& wert);
    void setzenDaten(const QString& schluessel, const QByteArray& wert);
    void entfernen(const QString& schluessel);
    bool enthaelt(const QString& schluessel) const;

    // Writes pending changes to disk.
    void sichern();
    QString datei() const;

    // Grows with every write, removal and sync through any store of the process: a reader that
    // keeps values it read knows from it when to read them again.
    static quint64 schreibstand();

private:
    std::unique_ptr<QSettings> m_settings;
};
