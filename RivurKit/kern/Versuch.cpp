/*
 * Turns a failure into log text by rethrowing it and catching by type, cancellation first; the
 * pointer must not be null.
 */
#include "kern/Versuch.h"

Q_LOGGING_CATEGORY(fehlerProtokoll, "rivur.fehler")

QString protokollText(std::exception_ptr fehler) {
    try {
        std::rethrow_exception(std::move(fehler));
    } catch (const Abgebrochen&) {
        return QStringLiteral("abgebrochen");
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unbekannter Fehler");
    }
}
