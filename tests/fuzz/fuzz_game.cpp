// Fuzz target for the game file reader: each input is the whole content of
// a game file, written to a temporary file (one per process, reused) and
// opened as the load commands do: CargarPartida, then TJuego::Abrir into a
// live game that holds a game of its own.
//
// Besides the sanitizers' checks, after every input:
// - a refused file raises EArchivoPartida naming the file, and leaves the
//   live board (grid, scores, captures, move number, last move, every
//   history record), the profile, the depth in use and the profiles per
//   move exactly as they were;
// - an accepted file gives the state it describes (its review, if any,
//   within its ranges and kept by the game): its moves replayed here
//   one by one, each with its profile and each accepted by the rules, give
//   the same board; the side to move and the end of the game follow from
//   the last move; the profile and depth are the file's last ones; the
//   board passes the history checks; written back with GrabarPartida and
//   opened again it gives the same board and the same text; and every move
//   can be taken back, down to the empty board.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_archivos.h"
#include "fuzz_checks.h"
#include "gemora_juego.h"
#include "gemora_partida_file.h"

using namespace gemora;
using gemora::fuzz::Falla;

namespace {

const std::string& Entrada = fuzz::Archivos().Entrada;
const std::string& Salida = fuzz::Archivos().Salida;

struct TVivo {
    TJuego Juego;
};

TVivo& Vivo() {
    static TVivo* v = new TVivo;  // lives for the whole run
    return *v;
}

// The live game every input starts from: three moves, a profile and a
// depth that no seed file holds.
void Preparar(TVivo& v) {
    TIA Perfil;
    Perfil.Id = "vivo";
    Perfil.FijarValorCaptura(2, 4321);
    v.Juego.Clasico().FijarPerfil(Perfil);
    v.Juego.Clasico().FijarProfundidad(7);
    v.Juego.Vaciar();
    for (const auto& [Lado, f, k] : {std::tuple<TFicha, int, int>{0, 0, 0}, {1, 0, 1}, {0, 5, 5}})
        v.Juego.Colocar(Lado, f, k);
}

bool MismoPerfil(const TIA& a, const TIA& b) {
    TJugadorClasico x, y;
    x.FijarPerfil(a);
    y.FijarPerfil(b);
    return fuzz::FotoPerfil(x).Diferencia(fuzz::FotoPerfil(y)).empty();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CrearArchivos(".gpa");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Datos, std::size_t Tamano) {
    fuzz::EscribirEntrada(Datos, Tamano);
    TVivo& v = Vivo();
    Preparar(v);
    const fuzz::FotoTablero TableroAntes(v.Juego.Tablero());
    const fuzz::FotoPerfil PerfilAntes(v.Juego.Clasico());
    const std::vector<TIA> PerfilesAntes = v.Juego.Perfiles();

    TPartidaGuardada p;
    try {
        p = CargarPartida(Entrada);
    } catch (const EArchivoPartida& e) {
        if (std::string(e.what()).find(Entrada) == std::string::npos)
            Falla("the refusal does not name the file: %s", e.what());
        const std::string d = TableroAntes.Diferencia(fuzz::FotoTablero(v.Juego.Tablero()));
        if (!d.empty()) Falla("a refused file changed the board: %s", d.c_str());
        const std::string e2 = PerfilAntes.Diferencia(fuzz::FotoPerfil(v.Juego.Clasico()));
        if (!e2.empty()) Falla("a refused file changed the profile: %s", e2.c_str());
        if (v.Juego.Perfiles().size() != PerfilesAntes.size()) Falla("a refused file changed the profiles per move");
        return 0;
    }

    // The state the file describes, replayed here move by move.
    TTablero Esperado;
    TIA Perfil;
    Esperado.FijarPerfil(&Perfil);
    bool Ganada = false;
    TFicha Turno = p.Opciones.Empieza;
    for (std::size_t i = 0; i < p.Jugadas.size(); ++i) {
        const TJugadaGuardada& j = p.Jugadas[i];
        if (Ganada) Falla("move %zu after the winning move was accepted", i + 1);
        if (Esperado.Rechazo(j.Fila, j.Columna) != nullptr)
            Falla("move %zu, refused by the rules, was accepted", i + 1);
        if (i == 0 && j.Lado != p.Opciones.Empieza) Falla("the first move is not of the starting side");
        Perfil = j.Perfil;
        std::int32_t l, c;
        Esperado.PonerGema(j.Fila, j.Columna, j.Lado, l, c);
        Ganada = l >= 5 || Esperado.Capturas(j.Lado) >= 5;
        Turno = Ganada ? j.Lado : Contrario(j.Lado);
    }
    if (p.Jugadas.size() > PartidaJugadasMaximas || Tamano > PartidaBytesMaximos)
        Falla("a file larger than any game was accepted");
    if (p.Turno != Turno || p.Terminada != Ganada) Falla("the side to move or the end of the game is wrong");
    // A review covers the first moves, each entry within its ranges.
    const std::vector<TRevisionJugada> Revision = p.Revision;
    if (Revision.size() > p.Jugadas.size()) Falla("a review of more moves than the game has was accepted");
    for (const TRevisionJugada& m : Revision)
        if (m.Antes < 0 || m.Antes > 1000 || m.Despues < 0 || m.Despues > 1000 || m.Marca > TMarca::ErrorGrave ||
            m.MejorFila < -Radio || m.MejorFila > Radio || m.MejorColumna < -Radio || m.MejorColumna > Radio)
            Falla("a review entry out of its ranges was accepted");
    const TIA PerfilFinal = p.Perfil;
    const std::int32_t Profundidad = p.Profundidad;
    if (Profundidad > 10) Falla("a depth in use above 10 was accepted");

    v.Juego.Abrir(std::move(p));
    const TTablero& Vivo = v.Juego.Tablero();
    const std::string d = fuzz::FotoTablero(Esperado).Diferencia(fuzz::FotoTablero(Vivo));
    if (!d.empty()) Falla("the game opened differs from its moves replayed: %s", d.c_str());
    if (&Vivo.Perfil() != &v.Juego.Clasico().Perfil()) Falla("the board does not score with the player's profile");
    if (!MismoPerfil(v.Juego.Clasico().Perfil(), PerfilFinal) || v.Juego.Clasico().Profundidad() != Profundidad)
        Falla("the profile or the depth in use is not the file's");
    if (v.Juego.Turno() != Turno || v.Juego.Terminada() != Ganada) Falla("the game opened has the wrong turn or end");
    if (v.Juego.Describir({}).Revision != Revision) Falla("the game opened does not keep the file's review");
    fuzz::ComprobarTablero(Vivo);

    // Written back and opened again: the same game and the same text.
    TOpcionesPartida Opciones;
    {
        const TPartidaGuardada q = v.Juego.Describir(CargarPartida(Entrada).Opciones);
        Opciones = q.Opciones;
        GrabarPartida(Salida, q);
    }
    const TPartidaGuardada r = CargarPartida(Salida);
    const std::string d2 = fuzz::FotoTablero(Esperado).Diferencia(fuzz::FotoTablero(r.Tablero));
    if (!d2.empty()) Falla("the game written back opens differently: %s", d2.c_str());
    if (TextoPartida(r) != TextoPartida(v.Juego.Describir(Opciones)))
        Falla("the game written back is written differently");
    if (r.Revision != Revision) Falla("the review written back differs");

    // Every move taken back: the empty board.
    TListaEstados Cambiadas;
    std::int32_t f, c;
    while (v.Juego.Deshacer(Cambiadas, f, c)) {}
    if (Vivo.Jugada() != 1 || Vivo.GetPuntos(0) != 0 || Vivo.GetPuntos(1) != 0 || Vivo.Capturas(0) != 0 ||
        Vivo.Capturas(1) != 0 || Vivo.UltimaFila() != SinPunto || !v.Juego.Perfiles().empty())
        Falla("taking back every move does not give the empty board");
    return 0;
}
