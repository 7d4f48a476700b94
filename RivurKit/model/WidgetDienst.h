#pragma once

#include "model/Schnappschuss.h"

#include <QList>

// The desktop widget host: told the current snapshot whenever it changes, so that the widget
// can show it. Never fails.
class WidgetDienst {
public:
    virtual ~WidgetDienst() = default;
    virtual void zeigen(const Schnappschuss& schnappschuss) = 0;
};

// This machine's widget host. Linux desktops offer no standard host for application widgets,
// so the snapshot goes nowhere.
class LinuxWidget final : public WidgetDienst {
public:
    void zeigen(const Schnappschuss&) override {}
};

// A widget host that records every snapshot it is told (tests).
class AufzeichnenderWidget final : public WidgetDienst {
public:
    void zeigen(const Schnappschuss& schnappschuss) override { gezeigt << schnappschuss; }
    QList<Schnappschuss> gezeigt;
};
