// The main window's parts by their object names, as the form names them:
// tests reach a menu item or a widget the way a player finds it, not
// through the window's members.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QString>
#include <QToolButton>

#include "gemora_main.h"

namespace prueba {

// One of the window's menu items.
inline QAction* Accion(const TMainForm& Form, const char* Nombre) {
    QAction* Item = Form.findChild<QAction*>(QString::fromLatin1(Nombre));
    EXPECT_NE(Item, nullptr) << Nombre;
    return Item;
}

// One of the window's widgets (a menu, a button, a label...).
template <class T>
T* Parte(const TMainForm& Form, const char* Nombre) {
    T* Control = Form.findChild<T*>(QString::fromLatin1(Nombre));
    EXPECT_NE(Control, nullptr) << Nombre;
    return Control;
}

}  // namespace prueba
