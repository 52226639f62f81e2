// The options kept between runs: the mark of each checkable menu item that
// the player's choice shapes, under a key of its own. The key is what the
// settings file holds, so an item renamed in the menus keeps the value a
// player saved: only the item's name changes here.
#pragma once

#include <QString>

#include <vector>

struct TOpcionGuardada {
    // A check item, or a radio item of an exclusive group (kept checked, it
    // is chosen; kept unchecked, another item of its group decides).
    enum class TClase { Marca, Radio };

    QString Clave;  // the key in the settings file
    TClase Clase;
    bool Defecto;  // the item's mark when nothing is kept
    QString Item;  // the object name of the item it follows
};

// Every kept option, in the order they are read back: the check items,
// then the radio items group by group, the level menu's from the engine's
// level table.
std::vector<TOpcionGuardada> OpcionesGuardadas();

// The object name of the level menu's item for level n of the engine's
// table (1 up to its count): its name without accents and a 1, such as
// "Dificil1"; the settings key follows it.
QString ItemNivel(int n);
