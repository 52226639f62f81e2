/*
 * Tallies results per opponent in a map sorted by key, and turns that map into tab-separated text
 * and back. Anotar and RetirarAbandonada change the tallies and pass the key through Limpio first,
 * so both reach the same record. Grabar hands the result of Texto to EscribirEntero; Cargar reads
 * a bounded file and passes it to Leer, which checks each line before keeping it. Problems with
 * the file or its content come out as EArchivoEstadisticas.
 */
#include "gemora_estadisticas.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <vector>

#include "gemora_archivo.h"

namespace gemora {

namespace {

constexpr std::string_view Cabecera = "estadisticas-gemora 1";

// Keys and names are written between tabs, one opponent a line: a tab, a
// line break or a zero byte in them would split the record.
std::string Limpio(std::string_view Texto) {
    std::string s(Texto);
    // Each such character becomes one space, so "a\tb" and "a b" end up as the same key.
    std::replace_if(
        s.begin(), s.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r' || c == '\0'; }, ' ');
    return s;
}

// Empty parts are kept: "a\t\tb" gives "a", "" and "b", and an empty text gives one empty part.
// The parts point into the caller's text, which must outlive them.
std::vector<std::string_view> Partir(std::string_view Linea, char Separador) {
    std::vector<std::string_view> Partes;
    std::size_t Desde = 0;
    for (;;) {
        const std::size_t Hasta = Linea.find(Separador, Desde);
        Partes.push_back(Linea.substr(Desde, Hasta == std::string_view::npos ? std::string_view::npos : Hasta - Desde));
        if (Hasta == std::string_view::npos) return Partes;
        Desde = Hasta + 1;
    }
}

// Nine characters at most keep the value within an int. The whole text must be used up, so "12x"
// is refused, though Valor may already have changed.
bool Numero(std::string_view Texto, int& Valor) {
    if (Texto.empty() || Texto.size() > 9) return false;
    const auto [Fin, Error] = std::from_chars(Texto.data(), Texto.data() + Texto.size(), Valor);
    return Error == std::errc() && Fin == Texto.data() + Texto.size() && Valor >= 0;
}

// Linea counts from 1; Cargar passes 0 when the whole file is too long and no single line is to
// blame.
[[noreturn]] void Danado(const std::string& Archivo, std::size_t Linea) {
    throw EArchivoEstadisticas("El archivo de estadísticas " + Archivo + " está dañado (línea " +
                               std::to_string(Linea) + ").");
}

}  // namespace

void TEstadisticas::Anotar(const std::string& Clave, const std::string& Nombre, TResultado Resultado) {
    TMarcador& m = Marcadores[Limpio(Clave)];
    m.Nombre = Limpio(Nombre);
    switch (Resultado) {
        case TResultado::Ganada:
            ++m.Ganadas;
            // The run grows before it is compared: from a run of 2 and a best of 2, both become 3.
            m.MejorRacha = std::max(m.MejorRacha, ++m.Racha);
            return;
        case TResultado::Perdida: ++m.Perdidas; break;
        case TResultado::Abandonada: ++m.Abandonadas; break;
    }
    m.Racha = 0;
}

void TEstadisticas::RetirarAbandonada(const std::string& Clave) noexcept {
    const auto m = Marcadores.find(Limpio(Clave));
    // Stopping at zero matters, because Numero refuses a negative count when the file is read
    // again.
    if (m != Marcadores.end() && m->second.Abandonadas > 0) --m->second.Abandonadas;
}

std::string TEstadisticas::Texto() const {
    std::string t(Cabecera);
    t += '\n';
    for (const auto& [Clave, m] : Marcadores) {
        t += "oponente\t" + Clave + '\t' + m.Nombre;
        // This order must match fields c[3] to c[7] in Leer.
        for (int n : {m.Ganadas, m.Perdidas, m.Abandonadas, m.Racha, m.MejorRacha}) t += '\t' + std::to_string(n);
        t += '\n';
    }
    return t;
}

TEstadisticas TEstadisticas::Leer(std::string_view Texto, const std::string& Archivo) {
    TEstadisticas e;
    std::vector<std::string_view> Lineas = Partir(Texto, '\n');
    // The text ends with a line break: the last part is empty.
    if (Lineas.size() < 2 || !Lineas.back().empty()) Danado(Archivo, Lineas.size());
    Lineas.pop_back();
    if (Lineas[0] != Cabecera) Danado(Archivo, 1);
    for (std::size_t i = 1; i < Lineas.size(); ++i) {
        const std::vector<std::string_view> c = Partir(Lineas[i], '\t');
        TMarcador m;
        // The size is checked first, so the indexes exist. The counts must also agree: 5 wins with
        // a run of 2 and a best of 3 pass, but a best of 6 does not.
        if (c.size() != 8 || c[0] != "oponente" || c[1].empty() || !Numero(c[3], m.Ganadas) ||
            !Numero(c[4], m.Perdidas) || !Numero(c[5], m.Abandonadas) || !Numero(c[6], m.Racha) ||
            !Numero(c[7], m.MejorRacha) || m.Racha > m.MejorRacha || m.MejorRacha > m.Ganadas)
            Danado(Archivo, i + 1);
        m.Nombre = std::string(c[2]);
        // A repeated key is damage, not a second tally to add.
        if (!e.Marcadores.emplace(std::string(c[1]), std::move(m)).second) Danado(Archivo, i + 1);
    }
    return e;
}

void TEstadisticas::Grabar(const std::string& Archivo) const {
    std::string Causa;
    if (EscribirEntero(Archivo, Texto(), Causa) != TEscritura::Hecha)
        throw EArchivoEstadisticas("No se pudo grabar el archivo de estadísticas " + Archivo +
                                   (Causa.empty() ? std::string(".") : ": " + Causa + "."));
}

TEstadisticas TEstadisticas::Cargar(const std::string& Archivo) {
    std::error_code Error;
    // Only a clear "does not exist" gives empty statistics. If the check itself fails, reading
    // goes on and raises, so unreachable results are not taken for none.
    if (!std::filesystem::exists(std::filesystem::path(Archivo), Error) && !Error) return {};
    std::string Datos;
    if (!LeerRegular(Archivo, EstadisticasBytesMaximos, Datos))
        throw EArchivoEstadisticas("No se pudo leer el archivo de estadísticas " + Archivo + ".");
    // LeerRegular returns one byte beyond the limit for a longer file, which is what shows here.
    if (Datos.size() > EstadisticasBytesMaximos) Danado(Archivo, 0);
    return Leer(Datos, Archivo);
}

}  // namespace gemora
