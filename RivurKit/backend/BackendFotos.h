#pragma once

#include "daten/FotoDaten.h"

class Backend;

// Photo uploads live: straight into the bucket "expose-uploads", never replacing an object;
// an object that exists already counts as stored.
class BackendFotos final : public FotoDaten {
public:
    explicit BackendFotos(Backend& backend) : m_backend(backend) {}

    QCoro::Task<void> hochladen(QString pfad, QByteArray daten, QString typ, Abbruch abbruch) override;

private:
    Backend& m_backend;
};
