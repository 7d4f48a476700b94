#pragma once

class QWidget;

// A widget's own actions (`QWidget::actions`, those of its context menu) as named actions of its
// accessible interface, beside the press action of a button; each runs its action. Qt exposes
// none of them by itself. Actions added later count as well; hidden or disabled ones are left out.
namespace Zugangsaktionen {

void anbringen(QWidget& ziel);

}  // namespace Zugangsaktionen
