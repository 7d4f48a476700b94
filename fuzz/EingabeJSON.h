#pragma once
// The fuzzer's bytes read as JSON; nothing when they are not JSON.

#include "kern/json/JSONKit.h"
#include "kern/json/JSONWert.h"

#include <cstddef>
#include <cstdint>
#include <optional>

inline std::optional<JSONWert> eingabeAlsJSON(const uint8_t* daten, size_t groesse) {
    const QByteArray bytes(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    try {
        return JSONWert::lesen(bytes);
    } catch (const Dekodierfehler&) {
        return std::nullopt;
    }
}
