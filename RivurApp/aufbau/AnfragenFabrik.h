#pragma once

#include "bereiche/anfragen/AnfrageDetailModell.h"

#include <QUuid>

#include <functional>

class AnfrageDetail;
class AppZustand;
class QDialog;
class QWidget;

// The inquiry detail of `id` over the state.
AnfrageDetail* anfrageDetailBauen(AppZustand& zustand, const QUuid& id, QWidget* eltern);
// The mail sheet; `gesendet` after each successful send. Its send runs in the state's scope.
QDialog* mailBlattBauen(AppZustand& zustand, const MailAuftrag& auftrag, std::function<void()> gesendet,
                        QWidget* eltern);

struct ObjektKartenBlaetter;
// The sheets of a listing's appointments and inquiries cards.
ObjektKartenBlaetter objektKartenBlaetter(AppZustand& zustand);
