#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects the warnings said while it stands (they go nowhere else meanwhile).
struct Warnungen {
    static inline QStringList* ziel = nullptr;
    QStringList texte;
    QtMessageHandler vorher;
    Warnungen() {
        ziel = &texte;
        vorher = qInstallMessageHandler([](QtMsgType art, const QMessageLogContext&, const QString& text) {
            if (art == QtWarningMsg && ziel) *ziel << text;
        });
    }
    ~Warnungen() {
        qInstallMessageHandler(vorher);
        ziel = nullptr;
    }
    Warnungen(const Warnungen&) = delete;
    Warnungen& operator=(const Warnungen&) = delete;
};
