#pragma once

class AppZustand;
class QWidget;

// The account sheet's page "wasserzeichen": the office watermark over the state's data source.
QWidget* wasserzeichenSeite(AppZustand& zustand, QWidget* eltern);
