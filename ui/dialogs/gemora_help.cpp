/*
 * Shows the HTML help file in one shared window and opens it at the right topic when F1 is
 * pressed. TContextHelp filters the application's key events, looks for a context number from the
 * open menu or the focused control upwards, and passes it to THelpForm, which turns it into an
 * anchor name. Each request for a topic first goes through ShowContents, which brings the window
 * up and reads the file, and only then looks for the anchor. The path must have been given with
 * SetHelpFile before that, or the window shows its "not available" page.
 */
#include "gemora_help.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The one path shared by SetHelpFile and HelpFile. As a local static it is made at first use,
// whatever the order in which other statics are set up.
QString& ArchivoAyuda() {
    static QString Ruta;
    return Ruta;
}

// Works on its own copy, so the caller's URL keeps its fragment.
QUrl SinFragmento(QUrl Url) {
    Url.setFragment(QString());
    return Url;
}

}  // namespace

void SetHelpContext(QObject* Element, int Number) { Element->setProperty(HelpContextProperty, Number); }

int HelpContext(const QObject* Element) {
    // A missing property reads as an invalid QVariant, whose toInt() is 0. Null is accepted
    // because a menu may have no highlighted item.
    return Element != nullptr ? Element->property(HelpContextProperty).toInt() : 0;
}

// ---------------------------------------------------------------------------
// The help window

THelpForm::THelpForm(QWidget* Parent) : QWidget(Parent, Qt::Window) {
    setObjectName(QStringLiteral("THelpForm"));
    setWindowTitle(QStringLiteral("Ayuda de Gemora"));
    // An open help window must not keep the program running once the main
    // window has closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    // 640 x 520, or less on a small screen (or one with a large scale),
    // so that the whole window and its title bar are on it.
    QSize Tamano(640, 520);
    if (const QScreen* Pantalla = screen())
        Tamano = Tamano.boundedTo(Pantalla->availableGeometry().size() - QSize(40, 60));
    resize(Tamano);

    auto* Botones = new QHBoxLayout;
    auto* Contenido = new QToolButton(this);
    Contenido->setObjectName(QStringLiteral("Btn_Contenido"));
    Contenido->setText(QStringLiteral("&Contenido"));
    auto* Atras = new QToolButton(this);
    Atras->setObjectName(QStringLiteral("Btn_Atras"));
    Atras->setText(QStringLiteral("&Atrás"));
    auto* Adelante = new QToolButton(this);
    Adelante->setObjectName(QStringLiteral("Btn_Adelante"));
    Adelante->setText(QStringLiteral("A&delante"));
    Botones->addWidget(Contenido);
    Botones->addWidget(Atras);
    Botones->addWidget(Adelante);
    Botones->addStretch(1);

    Message = new QLabel(this);
    Message->setObjectName(QStringLiteral("Lb_Mensaje"));
    Message->setWordWrap(true);
    Message->setStyleSheet(QStringLiteral("color: #800000; font-weight: bold;"));
    Message->hide();

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("TB_Ayuda"));
    Browser->setOpenExternalLinks(true);

    auto* Diseno = new QVBoxLayout(this);
    Diseno->addLayout(Botones);
    Diseno->addWidget(Message);
    Diseno->addWidget(Browser, 1);

    // A new browser has no history yet; the signals connected below report later changes.
    Atras->setEnabled(false);
    Adelante->setEnabled(false);
    connect(Browser, &QTextBrowser::backwardAvailable, Atras, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, Adelante, &QWidget::setEnabled);
    connect(Atras, &QToolButton::clicked, Browser, &QTextBrowser::backward);
    connect(Adelante, &QToolButton::clicked, Browser, &QTextBrowser::forward);
    connect(Contenido, &QToolButton::clicked, this, [this] { ShowContents(); });
}

void THelpForm::SetHelpFile(const QString& Path) { ArchivoAyuda() = Path; }

const QString& THelpForm::HelpFile() { return ArchivoAyuda(); }

THelpForm& THelpForm::Instance() {
    // The pointer turns null when the window is deleted, which also happens along with a modal
    // dialog that had become its parent. The next call then makes a new window instead of using a
    // dead one.
    static QPointer<THelpForm> Ventana;
    if (Ventana.isNull()) {
        Ventana = new THelpForm;
        // Windows without a parent are not deleted by Qt: the help window
        // goes when the program's event loop ends.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, Ventana.data(), [] { delete Ventana.data(); });
    }
    return *Ventana;
}

QString THelpForm::ContextTopic(int Number) { return QStringLiteral("ctx-%1").arg(Number); }

void THelpForm::Mostrar() {
    // A modal dialog blocks every window outside it: while one is open, the
    // help window becomes its child so that it can still be read and used.
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal == this) Modal = nullptr;
    // setParent hides the window and replaces its flags, so the flags are passed on and show()
    // must come after. With no modal dialog open, Modal is null and the window is on its own
    // again.
    if (parentWidget() != Modal) setParent(Modal, windowFlags() | Qt::Window);
    // The first time in the middle of the screen, where it fits whole; then
    // wherever the player leaves it.
    if (!Colocada) {
        Colocada = true;
        if (const QScreen* Pantalla = screen()) move(Pantalla->availableGeometry().center() - rect().center());
    }
    show();
    raise();
    activateWindow();
}

bool THelpForm::ShowContents() {
    Mostrar();
    Message->clear();
    Message->hide();

    const QString& Ruta = HelpFile();
    const QFileInfo Info(Ruta);
    QString Problema;
    if (Ruta.isEmpty() || !Info.isFile())
        Problema = QStringLiteral("No se encuentra el archivo de ayuda");
    else if (!Info.isReadable())
        Problema = QStringLiteral("No se puede leer el archivo de ayuda");
    if (!Problema.isEmpty()) {
        // Both values are filled in by a single arg call, so a "%1" within the path is left alone;
        // the escaping keeps '<' and '&' in it from being read as markup.
        Browser->setHtml(QStringLiteral("<h2>Ayuda no disponible</h2>"
                                        "<p>%1:</p><p><b>%2</b></p>"
                                        "<p>Compruebe que el juego está instalado completo.</p>")
                             .arg(Problema, Ruta.toHtmlEscaped()));
        return false;
    }

    const QUrl Url = QUrl::fromLocalFile(Info.absoluteFilePath());
    // After a jump the source is the file plus "#ctx-12", say, so the fragment is dropped before
    // comparing. For the same file setSource would not read it again, hence reload.
    if (SinFragmento(Browser->source()) == Url)
        Browser->reload();  // read it again: it may have changed, or a message was shown
    else
        Browser->setSource(Url, QTextDocument::HtmlResource);
    Browser->verticalScrollBar()->setValue(0);
    return true;
}

bool THelpForm::Saltar(const QString& Ancla, const QString& SiFalta) {
    // Loading comes first, so that the search runs over the current text and an earlier message is
    // gone. On failure the window already shows the reason.
    if (!ShowContents()) return false;
    if (!HasAnchor(Ancla)) {
        Message->setText(SiFalta);
        Message->show();
        return false;
    }
    QUrl Url = SinFragmento(Browser->source());
    Url.setFragment(Ancla);
    // Only the fragment differs from the page just loaded, so the browser scrolls to the anchor
    // without reading the file again.
    Browser->setSource(Url, QTextDocument::HtmlResource);
    return true;
}

bool THelpForm::ShowTopic(const QString& Id) {
    return Saltar(Id, QStringLiteral("El archivo de ayuda no tiene el tema «%1».").arg(Id));
}

bool THelpForm::ShowContext(int Number) {
    return Saltar(ContextTopic(Number),
                  QStringLiteral("El archivo de ayuda no tiene ayuda para el número de contexto %1.").arg(Number));
}

bool THelpForm::HasAnchor(const QString& Name) const {
    const QTextDocument* Documento = Browser->document();
    // An anchor name may sit in the format of a whole block or in that of a piece of text within
    // it, so both are searched. The name must match exactly, including case.
    for (QTextBlock Bloque = Documento->begin(); Bloque.isValid(); Bloque = Bloque.next()) {
        if (Bloque.charFormat().anchorNames().contains(Name)) return true;
        for (auto It = Bloque.begin(); !It.atEnd(); ++It)
            if (It.fragment().charFormat().anchorNames().contains(Name)) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// F1

void TContextHelp::Install() {
    // Makes repeated calls harmless: while the filter lives, no second one is installed. The
    // application object owns it and must exist before this call.
    static QPointer<TContextHelp> Filtro;
    if (!Filtro.isNull()) return;
    Filtro = new TContextHelp(qApp);
    qApp->installEventFilter(Filtro);
}

int TContextHelp::OfWidget(const QWidget* Control) {
    for (const QWidget* W = Control; W != nullptr; W = W->parentWidget()) {
        if (const int N = HelpContext(W)) return N;
        // Tested after the number, so the window's own number still counts, but a dialog does not
        // take that of the window it was opened over.
        if (W->isWindow()) break;
    }
    return 0;
}

namespace {

// The menu that holds this menu as a submenu, if any.
const QMenu* MenuPadre(const QMenu* Menu) {
    // A submenu's action is associated with the menu it was added to. One in a menu bar is
    // associated with the bar, which is no QMenu, so the climb ends there.
    for (QObject* Objeto : Menu->menuAction()->associatedObjects())
        if (auto* Padre = qobject_cast<const QMenu*>(Objeto); Padre != nullptr && Padre != Menu) return Padre;
    return nullptr;
}

}  // namespace

int TContextHelp::OfMenuItem(const QAction* Item, const QMenu* Menu) {
    if (const int N = HelpContext(Item)) return N;
    // Menus nested deeper than this are not made; the bound only guards
    // against a menu that contains itself.
    int Profundidad = 0;
    for (const QMenu* M = Menu; M != nullptr && Profundidad < 16; M = MenuPadre(M), ++Profundidad) {
        // At each level the action that opens the menu goes before the menu itself: with 30 on the
        // action and 40 on the menu, the result is 30.
        if (const int N = HelpContext(M->menuAction())) return N;
        if (const int N = HelpContext(M)) return N;
    }
    return 0;
}

int TContextHelp::OfMenu(const QMenu* Menu) { return OfMenuItem(Menu->activeAction(), Menu); }

int TContextHelp::Current() {
    // A pop-up that is not a menu, such as the list of a combo box, fails the cast and the focused
    // control decides.
    if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) return OfMenu(Menu);
    const QWidget* Control = QApplication::focusWidget();
    if (Control == nullptr) Control = QApplication::activeWindow();
    return OfWidget(Control);
}

bool TContextHelp::eventFilter(QObject* Watched, QEvent* Event) {
    if (Event->type() == QEvent::KeyPress) {
        auto* Tecla = static_cast<QKeyEvent*>(Event);
        if (Tecla->key() == Qt::Key_F1 && Tecla->modifiers() == Qt::NoModifier) {
            if (const int Numero = Current()) {
                THelpForm::Instance().ShowContext(Numero);
                // The key is used up here. With number 0 it is passed on instead, so the control
                // can still handle F1 itself.
                return true;
            }
        }
    }
    return QObject::eventFilter(Watched, Event);
}
