#pragma once

// For application tests that put jobs into the upload queue.

#include "daten/UploadWarteschlange.h"

#include <QList>
#include <QUuid>

// Discards a listing's upload jobs when the test's scope ends, also when an assertion ended it
// early, and writes the queue's file: all tests of a program share one queue folder, and a later
// test restores what is left there and waits behind it.
class UploadsVerwerfen {
public:
    UploadsVerwerfen(UploadWarteschlange& schlange, QList<QUuid> objekte)
        : m_schlange(schlange), m_objekte(std::move(objekte)) {}
    UploadsVerwerfen(const UploadsVerwerfen&) = delete;
    UploadsVerwerfen& operator=(const UploadsVerwerfen&) = delete;
    ~UploadsVerwerfen() {
        for (const QUuid& objekt : m_objekte)
            for (const UploadWarteschlange::Auftrag& a : m_schlange.auftraegeDesObjekts(objekt))
                m_schlange.verwerfen(a.id);
        m_schlange.zuruecksetzen();
    }

private:
    UploadWarteschlange& m_schlange;
    QList<QUuid> m_objekte;
};
