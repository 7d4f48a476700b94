#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The kit's resources (catalog, type faces, symbols, demo pictures), compiled into the program
// by Qt's resource system. Every resource lookup of the kit goes through the one shared handle:
// a resource is named by name and type and found in the root or any folder below it.
class Rahmenbuendel {
public:
    static inline const QString name = QStringLiteral("RivurKit_RivurKit");
    // The entries of which at least one marks a place as holding the kit's resources.
    static const QStringList& kennzeichen();

    // The first candidate that holds the kit's resources, indexed once.
    static std::optional<Rahmenbuendel> finden(const QStringList& kandidaten);
    // Found once per process (thread-safe) among the compiled-in resources; when the program
    // carries none of them the installation is incomplete and the program stops with "unable
    // to find bundle named RivurKit_RivurKit".
    static const Rahmenbuendel& geteilt();

    // `geteilt().pfad(name, typ)`, without indexing every resource first when the shared
    // resources' root holds one of its marks by that name (which then wins over any deeper one).
    static std::optional<QString> geteilterPfad(const QString& name, const QString& typ);

    const QString& wurzel() const { return m_wurzel; }
    // The resource "<name>.<typ>": the root first, then the folders in name order.
    std::optional<QString> pfad(const QString& name, const QString& typ) const;

private:
    explicit Rahmenbuendel(QString wurzel);
    QString m_wurzel;
    QHash<QString, QString> m_dateien;  // "<name>.<typ>" to the first path holding it
};
