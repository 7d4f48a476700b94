/*
 * Decodes the picture at the given path once, while the dialog is being built, and puts either the
 * zoom area or an error sentence under the head. Closing goes through reject, and geladen tells
 * from the zoom pointer which of the two was built.
 */
#include "bereiche/unterlagen/UnterlagenBildAnsicht.h"

#include "teile/ZoomFlaeche.h"
#include "design/Blatt.h"
#include "design/Beschriftung.h"
#include "design/DokumentVorschau.h"
#include "design/Eingabe.h"
#include "design/Farbe.h"
#include "design/Schrift.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QVBoxLayout>

UnterlagenBildAnsicht::UnterlagenBildAnsicht(const QString& pfad, const QString& titel, Uhr& uhr, QWidget* eltern)
    : QDialog(eltern) {
    setObjectName(QStringLiteral("unterlagenBildAnsicht"));
    setWindowModality(Qt::WindowModal);
    setWindowTitle(titel);
    setMinimumSize(620, 520);
    setAutoFillBackground(true);
    farbeBinden(this, RivurFarbe::grund, {QPalette::Window});
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* zu = new BlattSchliessen(
        QStringLiteral("Schließen"), [this] { reject(); }, this);
    zu->setObjectName(QStringLiteral("vorschauSchliessen"));
    auto* kopf = new Beschriftung(QString(), RivurSchrift::ueberschrift, RivurFarbe::text, this);
    // The format is set before the title, so a title with markup characters is shown as written.
    kopf->setTextFormat(Qt::PlainText);
    kopf->setText(titel);
    l->addWidget(new BlattKopf(kopf, zu, nullptr, this));

    QImageReader leser(pfad);
    // Applies the orientation stored in the file, so a photo taken sideways appears upright.
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (!bild.isNull()) {
        m_flaeche = new ZoomFlaeche(uhr, this);
        m_flaeche->setObjectName(QStringLiteral("vorschauBild"));
        m_flaeche->zeigen(bild);
        l->addWidget(m_flaeche, 1);
    } else {
        auto* satz = new Beschriftung(DokumentVorschau::nichtLesbar, RivurSchrift::text, RivurFarbe::textLeise, this);
        satz->setObjectName(QStringLiteral("vorschauFehler"));
        satz->setAlignment(Qt::AlignCenter);
        l->addWidget(satz, 1);
    }
}
