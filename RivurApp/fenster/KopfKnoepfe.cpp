#include "fenster/KopfKnoepfe.h"

#include "design/Farbe.h"
#include "design/Knopfname.h"
#include "design/Schrift.h"
#include "design/Symbole.h"
#include "katalog/Katalog.h"
#include "zustand/AppSitzung.h"
#include "zustand/Navigation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
QString guideTitel() {
    const auto& assistent = Katalog::standard().assistent;
    if (!assistent) return QStringLiteral("Rivur-Guide");
    const QString t = assistent->text(QStringLiteral("titel"), {});
    return t.isEmpty() ? QStringLiteral("Rivur-Guide") : t;
}
}  // namespace

KopfKnoepfe::KopfKnoepfe(Navigation& navigation, AppSitzung& sitzung, QWidget* glocke, QWidget* eltern)
    : QWidget(eltern), m_navigation(navigation), m_sitzung(sitzung) {
    setObjectName(QStringLiteral("kopfKnoepfe"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_guide = new QToolButton(this);
    m_guide->setObjectName(QStringLiteral("guideKnopf"));
    m_guide->setAutoRaise(true);
    m_guide->setIconSize(QSize(16, 16));
    symbolZeigen();
    m_guide->setFixedSize(36, 36);
    knopfBenennen(m_guide, guideTitel(), QStringLiteral("Rivur-Guide (Strg+J)"));
    m_guide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(m_guide, &QToolButton::clicked, this, [this] { m_navigation.setzeGuideOffen(!m_navigation.guideOffen()); });

    m_konto = new QToolButton(this);
    m_konto->setObjectName(QStringLiteral("kontoKnopf"));
    m_konto->setFixedSize(36, 36);
    m_konto->setAutoRaise(true);
    m_konto->setFont(RivurSchrift::stil(Textstil::untertitel, QFont::DemiBold));
    knopfBenennen(m_konto, QStringLiteral("Konto"));
    connect(m_konto, &QToolButton::clicked, this,
            [this] { m_navigation.oeffnen(Navigation::Blatt{Navigation::Blatt::Konto{}}); });
    connect(&m_sitzung, &AppSitzung::standGeaendert, this, &KopfKnoepfe::initialeZeigen);
    initialeZeigen();

    layout->addStretch();
    if (glocke) layout->addWidget(glocke);
    layout->addWidget(m_guide);
    layout->addWidget(m_konto);
}

void KopfKnoepfe::symbolZeigen() {
    m_guide->setIcon(Symbole::icon(QStringLiteral("sparkles"), RivurFarbe::gold.jetzt()));
}

void KopfKnoepfe::changeEvent(QEvent* ereignis) {
    QWidget::changeEvent(ereignis);
    if (Darstellung::istWechsel(ereignis)) symbolZeigen();
}

void KopfKnoepfe::initialeZeigen() { m_konto->setText(m_sitzung.kontoInitiale()); }
