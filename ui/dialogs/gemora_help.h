// The game's help: a help window of its own over the help file
// Wingemora.hlp (an HTML document), reached by topic identifier ("Contenido",
// "Reglas", "Objetivo", "Creditos") or by a context number, whose topic is
// the anchor "ctx-N"; and the context help of the F1 key.
//
// Context numbers are kept in the property HelpContext of widgets, menus and
// actions; 0 or no property means "no number".
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QTextBrowser;

inline constexpr char HelpContextProperty[] = "HelpContext";

// Gives an element (widget, menu or action) its context number.
void SetHelpContext(QObject* Element, int Number);
// The element's own context number, 0 when it has none.
int HelpContext(const QObject* Element);

class THelpForm : public QWidget {
    Q_OBJECT
public:
    explicit THelpForm(QWidget* Parent = nullptr);

    // The application's help file: an absolute path, set once at start-up.
    static void SetHelpFile(const QString& Path);
    static const QString& HelpFile();
    // The program's one help window, created on first use.
    static THelpForm& Instance();

    // The anchor of a context number's topic in the help file.
    static QString ContextTopic(int Number);

    // Shows the help window with the file's contents at the top. False when
    // the file is missing or unreadable: the window then says so.
    bool ShowContents();
    // Shows the contents, then jumps to the topic with this identifier.
    // False when the file or the topic is missing (the window says which).
    bool ShowTopic(const QString& Id);
    // Shows the topic of a context number.
    bool ShowContext(int Number);

    // The document shown has an anchor of this name.
    bool HasAnchor(const QString& Name) const;

    QTextBrowser* Browser = nullptr;
    // A line above the text for what the help could not find.
    QLabel* Message = nullptr;

private:
    void Mostrar();
    bool Saltar(const QString& Ancla, const QString& SiFalta);

    // Placed on the screen by its first showing.
    bool Colocada = false;
};

// The F1 key: the number of the highlighted menu item (or of its nearest
// parent item that has one), or else of the focused control (or of its
// nearest ancestor that has one, up to its window), shown in the help window.
class TContextHelp : public QObject {
    Q_OBJECT
public:
    // Installs F1 handling for the whole application.
    static void Install();

    // The number for a control: its own, else the nearest enclosing
    // control's, up to and including its window; 0 when none has one.
    static int OfWidget(const QWidget* Control);
    // The number for an item of a menu: its own, else that of the menu's
    // item in its parent menu (or of the menu itself), and so on upwards.
    static int OfMenuItem(const QAction* Item, const QMenu* Menu);
    // The number for an open menu: its highlighted item's chain.
    static int OfMenu(const QMenu* Menu);
    // The number F1 would show now: the open pop-up menu's, else the
    // focused control's, else the active window's; 0 when none.
    static int Current();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    using QObject::QObject;
};
