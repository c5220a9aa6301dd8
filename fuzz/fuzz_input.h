#pragma once
// Turning a fuzzer's bytes into the texts a harness feeds the code under test.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace velta::fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Any bytes as text, as a screen or a file could hand them over (invalid UTF-8 included).
inline QString text(const std::uint8_t* data, std::size_t size) {
    return QString::fromUtf8(bytes(data, size));
}

// The input split at its first NUL byte into two texts (the second empty when there is none).
inline void split(const std::uint8_t* data, std::size_t size, QString& first, QString& second) {
    const QByteArray all = bytes(data, size);
    const qsizetype nul = all.indexOf('\0');
    first = QString::fromUtf8(nul < 0 ? all : all.left(nul));
    second = nul < 0 ? QString() : QString::fromUtf8(all.mid(nul + 1));
}

}  // namespace velta::fuzz
