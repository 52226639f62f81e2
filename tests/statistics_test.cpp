// The statistics per opponent: what counts, the winning run, the file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "gemora_archivo.h"
#include "gemora_estadisticas.h"

using gemora::EArchivoEstadisticas;
using gemora::TEstadisticas;
using gemora::TResultado;

TEST(Statistics, AGameCountsAsAbandonedOnlyOnceBothSidesHaveMovedAndItIsNotOver) {
    struct {
        std::size_t Jugadas;
        bool Terminada;
        bool Cuenta;
    } const Casos[] = {{0, false, false}, {1, false, false}, {2, false, true}, {40, false, true}, {9, true, false}};
    for (const auto& c : Casos)
        EXPECT_EQ(TEstadisticas::CuentaComoAbandonada(c.Jugadas, c.Terminada), c.Cuenta)
            << c.Jugadas << " moves, over " << c.Terminada;
}

TEST(Statistics, ResultsArePerOpponentAndTheLongestRunOfWinsIsKept) {
    TEstadisticas e;
    for (TResultado r : {TResultado::Ganada, TResultado::Ganada, TResultado::Perdida, TResultado::Ganada,
                         TResultado::Ganada, TResultado::Ganada, TResultado::Abandonada, TResultado::Ganada})
        e.Anotar("clasico:Oponente:4", "Oponente (profundidad 4)", r);
    e.Anotar("persona", "Persona", TResultado::Perdida);
    ASSERT_EQ(e.Todos().size(), 2U);
    const gemora::TMarcador& c = e.Todos().at("clasico:Oponente:4");
    EXPECT_EQ(c.Ganadas, 6);
    EXPECT_EQ(c.Perdidas, 1);
    EXPECT_EQ(c.Abandonadas, 1);
    EXPECT_EQ(c.MejorRacha, 3);
    EXPECT_EQ(c.Racha, 1);
    EXPECT_EQ(e.Todos().at("persona").Perdidas, 1);
    EXPECT_EQ(e.Todos().at("persona").MejorRacha, 0);
    // A game taken back from the abandoned ones; never below zero.
    e.RetirarAbandonada("clasico:Oponente:4");
    e.RetirarAbandonada("clasico:Oponente:4");
    e.RetirarAbandonada("nadie");
    EXPECT_EQ(e.Todos().at("clasico:Oponente:4").Abandonadas, 0);
    EXPECT_EQ(e.Todos().count("nadie"), 0U);
}

TEST(Statistics, TheFileRoundTripsAndADamagedOneIsRefusedWithItsName) {
    TEstadisticas e;
    // A tab or a line break in a name would split the record: they become spaces.
    e.Anotar("clasico:Mi\tperfil:3", "Mi\tperfil\n(3)", TResultado::Ganada);
    e.Anotar("persona", "Persona", TResultado::Abandonada);
    const TEstadisticas Leidas = TEstadisticas::Leer(e.Texto(), "x");
    EXPECT_EQ(Leidas.Todos(), e.Todos());
    EXPECT_EQ(Leidas.Todos().begin()->second.Nombre, "Mi perfil (3)");

    const std::string Bueno = "estadisticas-gemora 1\noponente\tpersona\tPersona\t2\t1\t0\t1\t2\n";
    EXPECT_NO_THROW(TEstadisticas::Leer(Bueno, "x"));
    const char* const Malos[] = {
        "",
        "estadisticas-gemora 2\n",
        "estadisticas-gemora 1",                                                // no final line break
        "estadisticas-gemora 1\noponente\tpersona\tPersona\t2\t1\t0\t1\n",      // a field missing
        "estadisticas-gemora 1\noponente\tpersona\tPersona\t2\t1\t-1\t1\t2\n",  // negative
        "estadisticas-gemora 1\noponente\tpersona\tPersona\t2\t1\t0\t3\t2\n",   // run above the longest
        "estadisticas-gemora 1\noponente\tpersona\tPersona\t1\t1\t0\t1\t2\n",   // longest run above the wins
        "estadisticas-gemora 1\noponente\t\tPersona\t2\t1\t0\t1\t2\n",          // no key
        "estadisticas-gemora 1\noponente\tp\tP\t0\t0\t0\t0\t0\noponente\tp\tP\t0\t0\t0\t0\t0\n",  // twice
        "estadisticas-gemora 1\noponente\tpersona\tPersona\t2x\t1\t0\t1\t2\n",
    };
    for (const char* Malo : Malos) {
        try {
            (void)TEstadisticas::Leer(Malo, "/tmp/e.txt");
            ADD_FAILURE() << "accepted: " << Malo;
        } catch (const EArchivoEstadisticas& Error) {
            EXPECT_NE(std::string(Error.what()).find("/tmp/e.txt"), std::string::npos);
        }
    }
}

TEST(Statistics, AMissingFileHasNoGamesAndWritingReplacesTheFileWhole) {
    const std::filesystem::path Carpeta =
        std::filesystem::temp_directory_path() / ("gemora_estadisticas_" + std::to_string(::getpid()));
    std::filesystem::create_directories(Carpeta);
    const std::string Archivo = (Carpeta / "estadisticas.txt").string();
    EXPECT_TRUE(TEstadisticas::Cargar(Archivo).Vacias());
    TEstadisticas e;
    e.Anotar("persona", "Persona", TResultado::Ganada);
    e.Grabar(Archivo);
    EXPECT_EQ(TEstadisticas::Cargar(Archivo).Todos(), e.Todos());
    // A folder in the way cannot be written: an error that says why in
    // Spanish, and nothing else changes.
    try {
        e.Grabar((Carpeta / "no" / "hay" / "carpeta.txt").string());
        ADD_FAILURE() << "written";
    } catch (const EArchivoEstadisticas& Error) {
        EXPECT_NE(std::string(Error.what()).find(": la carpeta no existe."), std::string::npos) << Error.what();
    }
    { std::ofstream(Archivo, std::ios::binary) << "basura\n"; }
    EXPECT_THROW((void)TEstadisticas::Cargar(Archivo), EArchivoEstadisticas);
    std::filesystem::remove_all(Carpeta);
}

// The usual causes of a failed write are said in Spanish, never in the
// system's own words; the folder is tried as it is now.
TEST(WriteFailures, TheirCausesAreSpanish) {
    const struct {
        int Numero;
        const char* Causa;
    } Casos[] = {
        {ENOSPC, "no queda espacio en el disco"},   {EDQUOT, "se ha agotado la cuota de disco"},
        {EROFS, "el disco es de solo lectura"},     {EACCES, "no hay permiso para escribir en la carpeta"},
        {EIO, "error de entrada/salida del disco"}, {ENOTSUP, "error del sistema número 95"},
    };
    for (const auto& Caso : Casos) EXPECT_EQ(gemora::CausaDeError(Caso.Numero), Caso.Causa) << Caso.Numero;
    EXPECT_EQ(gemora::CausaDeEscritura(std::filesystem::temp_directory_path().string()), "");
    EXPECT_EQ(gemora::CausaDeEscritura("/no/hay/carpeta"), "la carpeta no existe");
}
