#include "gemora_wav.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gemora_bytes.h"

namespace {

// A game sound is a few seconds long; a larger file is not one of them.
constexpr qint64 TamanoMaximo = 64 * 1024 * 1024;

using gemora::LeerLE16;
using gemora::LeerLE32;

enum class TTipo { Entero, Flotante };

struct TFormato {
    TTipo Tipo = TTipo::Entero;
    int Canales = 0;
    int Frecuencia = 0;
    int Bits = 0;
};

// Reads a format chunk's first bytes; false when the game cannot play it.
bool LeerFormato(const char* p, qint64 Largo, TFormato& f) {
    if (Largo < 16) return false;
    quint16 Tipo = LeerLE16(p);
    f.Canales = LeerLE16(p + 2);
    const quint32 Frecuencia = LeerLE32(p + 4);
    const quint16 Bloque = LeerLE16(p + 12);
    f.Bits = LeerLE16(p + 14);
    // The extensible format names the real one in its sub-format's first
    // two bytes; a short chunk is taken for PCM.
    if (Tipo == 0xFFFE) Tipo = Largo >= 40 ? LeerLE16(p + 24) : 1;
    if (Tipo == 1 && (f.Bits == 8 || f.Bits == 16 || f.Bits == 24 || f.Bits == 32))
        f.Tipo = TTipo::Entero;
    else if (Tipo == 3 && f.Bits == 32)
        f.Tipo = TTipo::Flotante;
    else
        return false;
    if (f.Canales == 0 || Frecuencia == 0 || Frecuencia > 384000 || Bloque != f.Canales * (f.Bits / 8)) return false;
    f.Frecuencia = int(Frecuencia);
    return true;
}

// One sample of the data chunk as a signed 16-bit value.
qint16 Muestra16(const char* p, const TFormato& f) {
    switch (f.Bits) {
        case 8: return qint16((int(quint8(p[0])) - 128) * 256);
        case 16: return qint16(LeerLE16(p));
        case 24: return qint16(LeerLE16(p + 1));
        default:
            if (f.Tipo == TTipo::Entero) return qint16(LeerLE16(p + 2));
            break;
    }
    const quint32 Bits = LeerLE32(p);
    float v;
    std::memcpy(&v, &Bits, sizeof v);
    if (!std::isfinite(v)) return 0;
    return qint16(std::lround(std::clamp(v, -1.0F, 1.0F) * 32767.0F));
}

}  // namespace

qint64 TSonidoWav::DuracionMs() const {
    if (Frecuencia <= 0 || Canales <= 0) return 0;
    const qint64 Cuadros = Muestras.size() / (2 * Canales);
    return Cuadros * 1000 / Frecuencia;
}

bool LeerWav(const QString& Ruta, TSonidoWav& Sonido) {
    QFile Archivo(Ruta);
    if (!Archivo.open(QIODevice::ReadOnly) || Archivo.size() > TamanoMaximo) return false;
    const QByteArray b = Archivo.readAll();
    const qint64 Tamano = b.size();
    if (Tamano < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE") return false;

    bool HayFormato = false;
    TFormato f;
    for (qint64 Pos = 12; Pos + 8 <= Tamano;) {
        const char* Trozo = b.constData() + Pos;
        const qint64 Largo = LeerLE32(Trozo + 4);
        if (Pos + 8 + Largo > Tamano) return false;  // a chunk past the end of the file
        if (std::memcmp(Trozo, "fmt ", 4) == 0) {
            if (!LeerFormato(Trozo + 8, Largo, f)) return false;
            HayFormato = true;
        } else if (std::memcmp(Trozo, "data", 4) == 0) {
            if (!HayFormato || Largo <= 0) return false;
            const int Paso = f.Bits / 8;
            const qint64 Cuadros = Largo / (Paso * f.Canales);
            if (Cuadros == 0) return false;
            QByteArray Muestras(Cuadros * f.Canales * 2, Qt::Uninitialized);
            auto* Destino = reinterpret_cast<qint16*>(Muestras.data());
            const char* Origen = Trozo + 8;
            for (qint64 i = 0; i < Cuadros * f.Canales; ++i) Destino[i] = Muestra16(Origen + i * Paso, f);
            Sonido.Frecuencia = f.Frecuencia;
            Sonido.Canales = f.Canales;
            Sonido.Muestras = Muestras;
            return true;
        }
        Pos += 8 + Largo + (Largo & 1);  // chunks are padded to an even size
    }
    return false;
}

bool ArchivoWavValido(const QString& Ruta) {
    TSonidoWav Sonido;
    return LeerWav(Ruta, Sonido);
}
