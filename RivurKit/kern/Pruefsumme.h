/*
 * Computes a 64-bit digest incrementally: `hinzu` mixes full 32-byte stripes into the four lanes
 * of `m_v` and keeps the remainder in `m_puffer`, then `wert` folds lanes, total length and
 * remainder into the result. How the input is cut into pieces does not change the digest. `wert`
 * changes no member, so it can be read midway and feeding can go on.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// XXH64 over bytes fed in pieces: a fast digest to tell a file from a damaged or foreign one (not
// a guard against a forger). Free of Qt, so that the build computes the same value with a tool
// of its own (cmake/ModulMarken.cpp).
class Pruefsumme {
public:
    explicit Pruefsumme(std::uint64_t saat = 0) : m_v{saat + p1 + p2, saat + p2, saat, saat - p1}, m_saat(saat) {}

    // Between calls `m_voll` stays below 32 and counts the valid bytes in `m_puffer`. With 20
    // bytes fed twice, the first call only buffers; the second takes 12 to complete a stripe and
    // leaves 8 buffered.
    void hinzu(const void* daten, std::size_t laenge) {
        auto* p = static_cast<const unsigned char*>(daten);
        m_gesamt += laenge;
        if (m_voll + laenge < 32) {
            std::memcpy(m_puffer + m_voll, p, laenge);
            m_voll += laenge;
            return;
        }
        if (m_voll > 0) {
            const std::size_t rest = 32 - m_voll;
            std::memcpy(m_puffer + m_voll, p, rest);
            streifen(m_puffer);
            p += rest;
            laenge -= rest;
            m_voll = 0;
        }
        if (laenge >= 32) {
            std::uint64_t a = m_v[0], b = m_v[1], c = m_v[2], d = m_v[3];
            for (; laenge >= 32; p += 32, laenge -= 32) {
                a = runde(a, lesen64(p));
                b = runde(b, lesen64(p + 8));
                c = runde(c, lesen64(p + 16));
                d = runde(d, lesen64(p + 24));
            }
            m_v[0] = a, m_v[1] = b, m_v[2] = c, m_v[3] = d;
        }
        std::memcpy(m_puffer, p, laenge);
        m_voll = laenge;
    }

    std::uint64_t wert() const {
        std::uint64_t h;
        // From 32 bytes on at least one stripe has reached the lanes; below that they still hold
        // their starting values, and the seed alone starts the digest.
        if (m_gesamt >= 32) {
            h = rotl(m_v[0], 1) + rotl(m_v[1], 7) + rotl(m_v[2], 12) + rotl(m_v[3], 18);
            for (const std::uint64_t v : m_v) h = (h ^ runde(0, v)) * p1 + p4;
        } else {
            h = m_saat + p5;
        }
        h += m_gesamt;
        const unsigned char* p = m_puffer;
        std::size_t n = m_voll;
        // The tail is consumed in steps of 8, 4 and 1 bytes: 15 buffered bytes give one step of 8,
        // one of 4 and three of 1.
        for (; n >= 8; p += 8, n -= 8) h = rotl(h ^ runde(0, lesen64(p)), 27) * p1 + p4;
        if (n >= 4) {
            h = rotl(h ^ (std::uint64_t(lesen32(p)) * p1), 23) * p2 + p3;
            p += 4;
            n -= 4;
        }
        for (; n > 0; ++p, --n) h = rotl(h ^ (*p * p5), 11) * p1;
        h ^= h >> 33;
        h *= p2;
        h ^= h >> 29;
        h *= p3;
        h ^= h >> 32;
        return h;
    }

    static std::uint64_t von(const void* daten, std::size_t laenge) {
        Pruefsumme s;
        s.hinzu(daten, laenge);
        return s.wert();
    }

private:
    static constexpr std::uint64_t p1 = 0x9E3779B185EBCA87ULL, p2 = 0xC2B2AE3D27D4EB4FULL, p3 = 0x165667B19E3779F9ULL,
                                   p4 = 0x85EBCA77C2B2AE63ULL, p5 = 0x27D4EB2F165667C5ULL;
    // `r` must lie between 1 and 63, as a shift by 64 is undefined.
    static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static std::uint64_t runde(std::uint64_t acc, std::uint64_t eingabe) { return rotl(acc + eingabe * p2, 31) * p1; }
    // Little-endian reads, as the digest is defined.
    static std::uint64_t lesen64(const unsigned char* p) {
        std::uint64_t v;
        // Copied rather than cast, because `p` may be unaligned for a 64-bit read.
        std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        v = __builtin_bswap64(v);
#endif
        return v;
    }
    static std::uint32_t lesen32(const unsigned char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        v = __builtin_bswap32(v);
#endif
        return v;
    }
    void streifen(const unsigned char* p) {
        m_v[0] = runde(m_v[0], lesen64(p));
        m_v[1] = runde(m_v[1], lesen64(p + 8));
        m_v[2] = runde(m_v[2], lesen64(p + 16));
        m_v[3] = runde(m_v[3], lesen64(p + 24));
    }

    std::uint64_t m_v[4];
    std::uint64_t m_saat;
    std::uint64_t m_gesamt = 0;
    unsigned char m_puffer[32]{};
    std::size_t m_voll = 0;
};
