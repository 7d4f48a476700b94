#pragma once

#include "daten/ExposeDaten.h"

#include <memory>

class Backend;
class FotoAbruf;

// The exposé PDF live: "expose-render-pdf" (150 s), the PDF from the answer's Base64 text or
// downloaded from its "pdf_url" (https only, http only to this machine; only a 2xx answer).
class BackendExpose final : public ExposeDaten {
public:
    explicit BackendExpose(Backend& backend);
    ~BackendExpose() override;

    QCoro::Task<ExposeErgebnis> exposeErstellen(QUuid objektID, ExposeVariante variante, Abbruch abbruch) override;

    static constexpr std::chrono::seconds zeitLimit{150};

private:
    Backend& m_backend;
    std::unique_ptr<FotoAbruf> m_abruf;
};
