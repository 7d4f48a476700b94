#include "fenster/Hauptfenster.h"

#include "zustand/AppZustand.h"

#include <QLabel>
#include <QVBoxLayout>

Hauptfenster::Hauptfenster(AppZustand& zustand, QWidget* eltern) : QMainWindow(eltern), m_zustand(zustand) {
    setObjectName(QStringLiteral("haupt"));
    setWindowTitle(QStringLiteral("Rivur Zovadadove"));
    resize(1280, 820);
    setMinimumSize(960, 640);

    auto* inhalt = new QWidget(this);
    auto* layout = new QVBoxLayout(inhalt);
    auto* titel = new QLabel(QStringLiteral("Rivur Zovadadove"), inhalt);
    titel->setObjectName(QStringLiteral("titel"));
    titel->setTextFormat(Qt::PlainText);
    titel->setAlignment(Qt::AlignCenter);
    auto* modus = new QLabel(m_zustand.istDemo() ? QStringLiteral("Demo-Daten") : QStringLiteral("Verbunden mit dem Server"), inhalt);
    modus->setObjectName(QStringLiteral("modus"));
    modus->setTextFormat(Qt::PlainText);
    modus->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(titel);
    layout->addWidget(modus);
    layout->addStretch();
    setCentralWidget(inhalt);
}
