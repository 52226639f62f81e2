/*
 * Builds the table that ties each kept menu option to its settings key, its default and its menu
 * item. Opcion derives the key from the item's name, and ItemNivel derives the level items' names
 * from the engine's table. The table is built afresh on each call and holds descriptions, not the
 * player's values.
 */
#include "gemora_opciones.h"

#include "gemora_nivel.h"

namespace {

TOpcionGuardada Opcion(const QString& Item, TOpcionGuardada::TClase Clase, bool Defecto) {
    // Every key so far is the item's first name under "opciones/".
    return {QStringLiteral("opciones/") + Item, Clase, Defecto, Item};
}

}  // namespace

QString ItemNivel(int n) {
    QString Simple;
    // Decomposition splits an accented letter into its plain letter and a combining mark. The mark
    // is not a letter, so it is dropped, as are spaces and anything outside ASCII: "Difícil" gives
    // "Dificil1".
    for (const QChar Letra : QString::fromUtf8(gemora::Nivel(n).Nombre).normalized(QString::NormalizationForm_D))
        if (Letra.isLetterOrNumber() && Letra.unicode() < 128) Simple += Letra;
    return Simple + QStringLiteral("1");
}

std::vector<TOpcionGuardada> OpcionesGuardadas() {
    using enum TOpcionGuardada::TClase;
    std::vector<TOpcionGuardada> o = {
        Opcion(QStringLiteral("Avisarconsonidos1"), Marca, true),
        Opcion(QStringLiteral("Autocentrado"), Marca, false),
        Opcion(QStringLiteral("JugarAutomaticamente1"), Marca, false),
        Opcion(QStringLiteral("AvisarCaptura"), Marca, true),
        Opcion(QStringLiteral("Avisar4"), Marca, true),
        Opcion(QStringLiteral("Avisar3"), Marca, false),
        Opcion(QStringLiteral("AjustarVentana1"), Marca, false),
        Opcion(QStringLiteral("GemasAmarillas1"), Radio, true),
        Opcion(QStringLiteral("GemasVerdes1"), Radio, false),
        Opcion(QStringLiteral("Aleatorio1"), Radio, false),
        Opcion(QStringLiteral("Perdedor1"), Radio, false),
        Opcion(QStringLiteral("Clasico1"), Radio, true),
    };
    // Every level has false as its default, so this table alone chooses none when nothing is kept.
    for (int n = 1; n <= gemora::NumNiveles; ++n) o.push_back(Opcion(ItemNivel(n), Radio, false));
    for (const TOpcionGuardada& Resto : {
             Opcion(QStringLiteral("Humano1"), Radio, false),
             Opcion(QStringLiteral("Computadora1"), Radio, true),
             Opcion(QStringLiteral("Amarillo1"), Radio, false),
             Opcion(QStringLiteral("Verde1"), Radio, true),
             Opcion(QStringLiteral("MostrarValoracion1"), Marca, false),
             Opcion(QStringLiteral("ListaJugadas1"), Marca, false),
             Opcion(QStringLiteral("ContinuarAlIniciar1"), Marca, false),
             Opcion(QStringLiteral("MostrarPresentacion1"), Marca, true),
         })
        o.push_back(Resto);
    return o;
}
