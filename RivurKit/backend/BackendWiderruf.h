#pragma once

#include "backend/Konfiguration.h"
#include "daten/WiderrufDaten.h"
#include "kern/json/JSONWert.h"

class Backend;
class Einstellungen;

// The withdrawal live: the server function "vertrag-widerrufen".
class BackendWiderruf final : public WiderrufDaten {
public:
    // `host`: the web application's host sent as the declaration's source; `supportAdresse`: the
    // address the failure text names.
    BackendWiderruf(Backend& backend, QString host, QString supportAdresse)
        : m_backend(backend), m_host(std::move(host)), m_support(std::move(supportAdresse)) {}
    // Host from the web base, support address from the setting "RivurSupportAdresse" (else
    // "support@" and the web base's host).
    BackendWiderruf(Backend& backend, const Einstellungen& einstellungen);

    QCoro::Task<WiderrufBeleg> widerrufen(QString name, QString email, QString vertrag, Abbruch abbruch) override;

    static JSONWert::Objekt koerper(const QString& name, const QString& email, const QString& vertrag,
                                    const QString& host);
    // The receipt of an answer; throws RivurFehler (code "400") when it is no success.
    static WiderrufBeleg beleg(const JSONWert& antwort, const QString& supportAdresse);
    static QString fehlerText(const QString& supportAdresse);
    // The setting "RivurSupportAdresse", else "support@" and `host`.
    static QString supportAdresse(const Einstellungen& einstellungen, const QString& host) {
        return Konfiguration::supportAdresse(einstellungen, host);
    }

private:
    Backend& m_backend;
    QString m_host;
    QString m_support;
};
