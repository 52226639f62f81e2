/*
 * Joins the analysis engine to the game window in three ways: a review of all the moves, a running
 * valuation of the position, and stepping through earlier moves on the board. The engine answers
 * by signals; a finished review is stored with the game, and MostrarRevision reads it back into
 * the list's column and the graph. Pasear makes the view read a rebuilt board and Terminar gives
 * it the live one again, with Paso holding the move shown, or 0. The status bar label is shared by
 * valuation and stepping, so each checks for the other before writing.
 */
#include "gemora_revision_ventana.h"

#include <QAction>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

#include "gemora_columna_revision.h"
#include "gemora_game.h"
#include "gemora_grafico_revision.h"
#include "gemora_revisor.h"
#include "gemora_vista_tablero.h"

namespace {

// Lists of different length are unequal and two empty ones are equal; only side, row and column
// count.
bool MismasJugadas(const std::vector<gemora::TJugadaGuardada>& a, const std::vector<gemora::TJugadaGuardada>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.Lado == y.Lado && x.Fila == y.Fila && x.Columna == y.Columna;
    });
}

// The width that shows every visible column of the list whole.
int AnchoDeColumnas(const QTreeWidget& l) {
    // The room added to each text. With a focus margin of 3 it is 2 * 3 + 8 = 14, so a text 75
    // wide under a header of 60 makes the column 89.
    const int Margen = 2 * l.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &l) + 8;
    int Ancho = l.verticalScrollBar()->sizeHint().width() + 4 * l.frameWidth() + 24;
    for (int c = 0; c < l.columnCount(); ++c) {
        if (l.isColumnHidden(c)) continue;
        int w = l.header()->sectionSizeHint(c);
        for (int i = 0; i < l.topLevelItemCount(); ++i)
            w = std::max(w, l.fontMetrics().horizontalAdvance(l.topLevelItem(i)->text(c)) + Margen);
        Ancho += w;
    }
    return Ancho;
}

}  // namespace

TRevisionVentana::TRevisionVentana(TVentanaJuego& Ventana) : QObject(&Ventana.Ventana()), Form(Ventana) {
    Motor = std::make_unique<TRevisor>();
    using TItemMenu = TVentanaJuego::TItemMenu;
    Analizar1 = &Form.Item(TItemMenu::AnalizarPartida);
    Volver1 = &Form.Item(TItemMenu::VolverPartida);
    MostrarValoracion1 = &Form.Item(TItemMenu::MostrarValoracion);
    connect(Analizar1, &QAction::triggered, this, &TRevisionVentana::Analizar);
    connect(Volver1, &QAction::triggered, this, &TRevisionVentana::Volver);
    // Switched off while stepping, the label stays, since it then holds the text of the move
    // shown. QuizaValorar starts nothing when the option is off.
    connect(MostrarValoracion1, &QAction::toggled, this, [this](bool Si) {
        if (!Si && Motor->Valorando()) Motor->Detener();
        Etiqueta->setVisible(Si || Paseando());
        if (!Paseando()) Etiqueta->clear();
        QuizaValorar();
    });

    // The status bar: the review's progress and its stop, and the text of
    // the valuation or of the move shown.
    Etiqueta = new QLabel(Form.Ventana().statusBar());
    Etiqueta->setObjectName(QStringLiteral("TextoRevision"));
    Etiqueta->setTextFormat(Qt::PlainText);
    Etiqueta->hide();
    Barra = new QProgressBar(Form.Ventana().statusBar());
    Barra->setObjectName(QStringLiteral("ProgresoRevision"));
    Barra->setFixedWidth(150);
    Barra->setAlignment(Qt::AlignCenter);
    Barra->hide();
    Parar = new QToolButton(Form.Ventana().statusBar());
    Parar->setObjectName(QStringLiteral("DetenerRevision"));
    Parar->setText(QStringLiteral("Detener"));
    Parar->setToolTip(QStringLiteral("Detener el análisis de la partida"));
    Parar->hide();
    Form.Ventana().statusBar()->addPermanentWidget(Etiqueta);
    Form.Ventana().statusBar()->addPermanentWidget(Barra);
    Form.Ventana().statusBar()->addPermanentWidget(Parar);
    connect(Parar, &QToolButton::clicked, this, &TRevisionVentana::Detener);

    // The graph, in a panel of its own beside the list of moves.
    Dock = new QDockWidget(QStringLiteral("Gráfico de la partida"), &Form.Ventana());
    Dock->setObjectName(QStringLiteral("PanelGrafico"));
    // Movable but not closable or floating: whether the panel shows is decided by MostrarRevision
    // alone once it has been built.
    Dock->setFeatures(QDockWidget::DockWidgetMovable);
    Dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    Grafico_ = new TGraficoRevision(Dock);
    Dock->setWidget(Grafico_);
    Form.Ventana().addDockWidget(Qt::RightDockWidgetArea, Dock);
    Dock->hide();
    connect(Grafico_, &TGraficoRevision::JugadaElegida, this, &TRevisionVentana::Pasear);

    // The maximum is kept at 1 or more because a QProgressBar with the range 0 to 0 turns into a
    // busy indicator.
    connect(Motor.get(), &TRevisor::Avance, this, [this](int Hechas, int Total) {
        Barra->setRange(0, std::max(Total, 1));
        Barra->setValue(Hechas);
        Barra->setFormat(QStringLiteral("Analizando %1 de %2").arg(Hechas).arg(Total));
    });
    // Stored with the moves the engine worked on, not with those of the game at this moment. It
    // must be stored before MostrarRevision, which asks the game for it.
    connect(Motor.get(), &TRevisor::Revisada, this, [this](const std::vector<gemora::TRevisionJugada>& r) {
        Form.GuardarRevision(Motor->Jugadas(), r);
        // The review is read in the list of moves: shown if it was not.
        if (QAction& Lista1 = Form.Item(TItemMenu::ListaJugadas); !Lista1.isChecked()) Lista1.trigger();
        Barra->hide();
        Parar->hide();
        MostrarRevision();
        Actualizar();
        QuizaValorar();
    });
    // An answer may arrive after the option was switched off or stepping began; it is dropped
    // then, so as not to overwrite the label.
    connect(Motor.get(), &TRevisor::Valorada, this, [this](gemora::TFicha Lado, int Probabilidad) {
        if (!MostrarValoracion1->isChecked() || Paseando()) return;
        Etiqueta->setText(QStringLiteral("Valoración: %1 para el %2")
                              .arg(TextoPorcentaje(Probabilidad),
                                   Lado == 0 ? QStringLiteral("jugador") : QStringLiteral("oponente")));
    });
    connect(&Form.Avisos(), &TAvisosVentana::PartidaCambiada, this, &TRevisionVentana::AlCambiar);
    connect(&Form.Partida(), &TPartida::PensandoCambio, this, &TRevisionVentana::AlPensar);
    connect(&Form.Avisos(), &TAvisosVentana::Cerrando, this, [this] { Motor->Detener(); });
    Actualizar();
}

TRevisionVentana::~TRevisionVentana() = default;

std::vector<gemora::TJugadaGuardada> TRevisionVentana::Jugadas() const { return Form.Partida().Describir({}).Jugadas; }

// Finds the list by its object name when first needed, and connects to it once. Gives null while
// the window has no such list, so callers must test it. The refresh on new rows is queued, so it
// runs after the insertion is over.
QTreeWidget* TRevisionVentana::Lista() {
    if (Arbol.isNull()) {
        Arbol = Form.Ventana().findChild<QTreeWidget*>(QStringLiteral("Jugadas"));
        if (!Arbol.isNull()) {
            connect(Arbol.data(), &QTreeWidget::currentItemChanged, this,
                    [this](QTreeWidgetItem* Fila) { AlElegirFila(Fila); });
            // The list is made again after every change: the column with it.
            connect(Arbol->model(), &QAbstractItemModel::rowsInserted, this, &TRevisionVentana::MostrarRevision,
                    Qt::QueuedConnection);
        }
    }
    return Arbol.data();
}

// A review needs at least one move, no search by the computer and no other review under way.
void TRevisionVentana::Actualizar() {
    const TPartida& p = Form.Partida();
    Analizar1->setEnabled(!p.Pensando() && !Motor->Revisando() && !Jugadas().empty());
}

void TRevisionVentana::Analizar() {
    Actualizar();
    if (!Analizar1->isEnabled()) return;
    // Stepping ends before the review starts, so the board and the commands are back as they were;
    // this does nothing when no move is being shown.
    Terminar(true);
    Motor->Revisar(Jugadas());
    Barra->show();
    Parar->show();
    Actualizar();
}

// Ends a review only; a valuation in progress is left running. Also used when the game changes
// under a review.
void TRevisionVentana::Detener() {
    if (Motor->Revisando()) Motor->Detener();
    Barra->hide();
    Parar->hide();
    Actualizar();
}

void TRevisionVentana::MostrarRevision() {
    const std::vector<gemora::TJugadaGuardada> j = Jugadas();
    // Empty when the game has no review for these moves; the column, the graph and the panel are
    // then emptied or hidden by the same path.
    const std::vector<gemora::TRevisionJugada> r = Form.Partida().Juego().RevisionDe(j);
    if (QTreeWidget* l = Lista()) PonerColumnaRevision(*l, r);
    std::vector<int> Puntos;
    std::vector<gemora::TMarca> Marcas;
    // Side 0's chance: the mover's, or what the mover leaves to it.
    auto DelLado0 = [](gemora::TFicha Lado, int p) { return Lado == 0 ? p : 1000 - p; };
    // The graph gets one point more than there are moves: the position before the first, then the
    // one after each. Chances are in thousandths, so 450 for side 1 is drawn as 550 for side 0.
    if (!r.empty()) Puntos.push_back(DelLado0(j[0].Lado, r[0].Antes));
    for (std::size_t k = 0; k < r.size(); ++k) {
        Puntos.push_back(DelLado0(j[k].Lado, r[k].Despues));
        Marcas.push_back(r[k].Marca);
    }
    Grafico_->Mostrar(std::move(Puntos), std::move(Marcas));
    Grafico_->Seleccionar(Paseando() ? Paso : 0);
    Dock->setVisible(!r.empty());
    // The list widens once to show the new column whole.
    if (r.empty()) Ensanchada = false;
    // Ensanchada is cleared when the review goes away, so a width the player sets later is kept
    // while the review lasts.
    if (!r.empty() && !Ensanchada && Lista() != nullptr) {
        Ensanchada = true;
        // Put off until control returns to the event loop, so that the column and the panel just
        // shown are laid out before measuring. The list is looked up again, as it may have gone
        // meanwhile.
        QTimer::singleShot(0, this, [this] {
            QTreeWidget* l = Lista();
            auto* Panel = qobject_cast<QDockWidget*>(l != nullptr ? l->parentWidget() : nullptr);
            if (Panel == nullptr) return;
            const int Ancho = AnchoDeColumnas(*l);
            // Only ever widens: a panel that is already wide enough is left alone.
            if (Ancho > Panel->width()) Form.Ventana().resizeDocks({Panel}, {Ancho}, Qt::Horizontal);
        });
    }
}

void TRevisionVentana::AlCambiar() {
    // A move played (or any other change of the game) ends a review of
    // another game, and the stepping.
    if (Motor->Revisando() && !MismasJugadas(Motor->Jugadas(), Jugadas())) Detener();
    // The window has already set its commands for the changed game, so the states saved by Pasear
    // must not be put back over them.
    if (Paseando()) Terminar(false);
    MostrarRevision();
    Actualizar();
    QuizaValorar();
}

// When the computer starts to think, the valuation and the stepping give way; when it ends, the
// valuation is tried again on the new position.
void TRevisionVentana::AlPensar(bool Pensando) {
    if (Pensando) {
        // The computer's own search goes first.
        if (Motor->Valorando()) Motor->Detener();
        if (Paseando()) Terminar(false);
    }
    Actualizar();
    if (!Pensando) QuizaValorar();
}

// Can be called after any change, since it decides for itself whether to start, stop or do
// nothing. While stepping or reviewing it returns before touching the label.
void TRevisionVentana::QuizaValorar() {
    const TPartida& p = Form.Partida();
    if (!MostrarValoracion1->isChecked() || Paseando() || Motor->Revisando()) return;
    // Nothing to value while the position is about to change by itself or the game is over; an
    // older valuation is stopped and its text removed.
    if (p.Pensando() || p.Repitiendo() || p.Terminada() || (p.TurnoDeComputadora() && p.Automatico())) {
        if (Motor->Valorando()) Motor->Detener();
        Etiqueta->clear();
        return;
    }
    Etiqueta->setText(QStringLiteral("Valorando..."));
    Etiqueta->show();
    // The result comes back through the Valorada signal, which replaces the waiting text.
    Motor->Valorar(p.Tablero(), p.Turno());
}

void TRevisionVentana::AlElegirFila(QTreeWidgetItem* Fila) {
    // Only the player's own choice in the list: the list also selects the
    // last move whenever it is made again.
    if (Eligiendo || Fila == nullptr || !Arbol->hasFocus() || Form.Partida().Repitiendo() || Form.Partida().Pensando())
        return;
    // Rows count from 0 and moves from 1: row 0 is move 1.
    const int k = Arbol->indexOfTopLevelItem(Fila) + 1;
    // The last move of the game being played is the game itself.
    const std::size_t EnJuego = Form.Partida().Juego().Describir({}).Jugadas.size();
    // Both lengths must agree. With 12 moves in each, row 11 gives 12 and returns to the game; if
    // the lists differ in length, the last row is stepped to like the others.
    if (k == static_cast<int>(EnJuego) && k == static_cast<int>(Jugadas().size())) {
        Volver();
        return;
    }
    Pasear(k);
}

// Shows the board as it was after move k, counted from 1; other numbers are ignored. Used by the
// graph and the list, both for the first step and for going from one move to another.
void TRevisionVentana::Pasear(int k) {
    const std::vector<gemora::TJugadaGuardada> j = Jugadas();
    if (k < 1 || k > static_cast<int>(j.size()) || Form.Partida().Pensando() || Form.Partida().Repitiendo()) return;
    TVistaTablero& Vista = Form.Tablero();
    // Saved on the first step only. Saving again on a later one would record the commands as
    // disabled, and Terminar would then leave them so.
    if (!Paseando()) {
        FilaMarcada = Vista.FilaMarcada();
        ColumnaMarcada = Vista.ColumnaMarcada();
        Apagadas.clear();
        for (QAction* a :
             {&Form.Item(TVentanaJuego::TItemMenu::Deshacer), &Form.Item(TVentanaJuego::TItemMenu::Sugerir),
              &Form.Item(TVentanaJuego::TItemMenu::RepetirPartida), Analizar1}) {
            Apagadas.emplace_back(a, a->isEnabled());
            a->setEnabled(false);
        }
        Form.HabilitarForzar(false);
        Volver1->setEnabled(true);
        // Escape belongs to this command just while a move is shown; Terminar takes it away again.
        Volver1->setShortcut(QKeySequence(Qt::Key_Escape));
        if (Motor->Valorando()) Motor->Detener();
    }
    Paso = k;
    // The position after move k, on a board of its own that the view reads.
    auto Tablero = std::make_shared<gemora::TTablero>();
    // Replays the first k moves on an empty board; the two results of each placement are not
    // needed here.
    for (int i = 0; i < k; ++i) {
        std::int32_t Linea = 0, Hechas = 0;
        Tablero->PonerGema(j[i].Fila, j[i].Columna, j[i].Lado, Linea, Hechas);
    }
    // The function holds a share of the board, which therefore lives for as long as the view keeps
    // the function.
    Vista.FijarContenido([Tablero](std::int32_t f, std::int32_t c) { return Tablero->Zona().Ficha(f, c); });
    Vista.MostrarTodo(j[k - 1].Fila, j[k - 1].Columna);
    const gemora::TJugadaGuardada& m = j[k - 1];
    // The column is written before the row: row 4, column 7 reads ( 7 , 4 ).
    QString Texto = QStringLiteral("Jugada %1 de %2: ( %3 , %4 )").arg(k).arg(j.size()).arg(m.Columna).arg(m.Fila);
    const std::vector<gemora::TRevisionJugada> r = Form.Partida().Juego().RevisionDe(j);
    // Hidden at each step, or the better move of the previous step would stay on the board when
    // this one has none to show.
    Vista.OcultarSugerencia();
    if (k <= static_cast<int>(r.size())) {
        const gemora::TRevisionJugada& v = r[k - 1];
        Texto += QStringLiteral(" · ") + TextoRevision(v);
        // The better move is marked only when it differs from the one played.
        if (v.MejorFila != m.Fila || v.MejorColumna != m.Columna) Vista.MostrarSugerencia(v.MejorFila, v.MejorColumna);
    }
    Etiqueta->setText(Texto);
    Etiqueta->show();
    Grafico_->Seleccionar(k);
    if (QTreeWidget* l = Lista(); l != nullptr && k - 1 < l->topLevelItemCount()) {
        // Selecting the row emits the list's signal, which would come back through AlElegirFila;
        // Eligiendo makes that call return at once.
        Eligiendo = true;
        l->setCurrentItem(l->topLevelItem(k - 1));
        l->scrollToItem(l->topLevelItem(k - 1));
        Eligiendo = false;
    }
}

void TRevisionVentana::Volver() { Terminar(true); }

// Ends the stepping. Restaurar puts back the frame and the command states saved by Pasear; it is
// false when the game itself has changed and they are out of date.
void TRevisionVentana::Terminar(bool Restaurar) {
    if (!Paseando()) return;
    // Cleared first, so that what is called further down already finds the stepping over.
    Paso = 0;
    TVistaTablero& Vista = Form.Tablero();
    const TPartida& p = Form.Partida();
    Vista.OcultarSugerencia();
    // Reads the live game each time the view asks, so later moves appear without setting this
    // again.
    Vista.FijarContenido([&p](std::int32_t f, std::int32_t c) { return p.Tablero().Zona().Ficha(f, c); });
    Volver1->setEnabled(false);
    Volver1->setShortcut(QKeySequence());
    // Ended by a change of the game, the window has already set its
    // commands and the frame of its last move anew.
    if (Restaurar) {
        Vista.MostrarTodo(FilaMarcada, ColumnaMarcada);
        for (auto [a, Habilitada] : Apagadas) a->setEnabled(Habilitada);
        Form.HabilitarForzar(!p.Pensando());
    } else {
        // Keeps the frame the window has set, and shows the board anew with the live contents.
        Vista.MostrarTodo(Vista.FilaMarcada(), Vista.ColumnaMarcada());
    }
    Apagadas.clear();
    Grafico_->Seleccionar(0);
    Etiqueta->clear();
    Etiqueta->setVisible(MostrarValoracion1->isChecked());
    if (QTreeWidget* l = Lista(); l != nullptr && l->topLevelItemCount() > 0) {
        // Back to the last move in the list, under the same guard as in Pasear, so that it does
        // not count as a choice of the player.
        Eligiendo = true;
        l->setCurrentItem(l->topLevelItem(l->topLevelItemCount() - 1));
        Eligiendo = false;
    }
    // Recomputed last, as the game may have changed since the saved state of the review command
    // was taken.
    Actualizar();
    QuizaValorar();
}
