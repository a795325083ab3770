#pragma once

// Parameter bytes of ESC/POS commands: each sent with exactly its number of bytes, a value 0
// included, two-byte values low byte first.

#include <QByteArray>

#include <initializer_list>

namespace orn {

// One byte: the low 8 bits of `valor`.
inline QByteArray umByte(int valor) {
    return QByteArray(1, static_cast<char>(valor & 0xFF));
}

// Two bytes, low first: v modulo 256, then the low 8 bits of v / 256 (rounded toward zero).
inline QByteArray doisBytes(int valor) {
    return umByte(valor % 256) + umByte(valor / 256);
}

// One byte per value, each its low 8 bits.
inline QByteArray bytesDe(std::initializer_list<int> valores) {
    QByteArray bytes;
    for (int v : valores)
        bytes.append(static_cast<char>(v & 0xFF));
    return bytes;
}

inline bool entre(int valor, int menor, int maior) {
    return valor >= menor && valor <= maior;
}

} // namespace orn
