// The review of a game in the main window:
//  - "Analizar partida" (menu "&Partida"): the expert reviews the game in
//    hand on its own thread (TRevisor), with a progress bar and "Detener"
//    in the status bar; a move played meanwhile ends it. The review is kept
//    with the game (and in its file);
//  - the review's column in "Lista de jugadas" and the graph of the game
//    ("Gráfico de la partida", a panel beside the list);
//  - stepping through the game without changing it: a move chosen in the
//    list (mouse or arrow keys) or on the graph shows the board as it stood
//    after it, read-only, with the better move blinking as a hint does;
//    "Volver a la partida" (Esc) shows the game as it is again;
//  - "Mostrar valoración" (menu "&Ver"): after each move, the chance of the
//    side to move from a short search, in the status bar.
// The main window makes one and owns it.
#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <vector>

#include "gemora_partida_file.h"
#include "gemora_ventana_juego.h"

class QAction;
class QDockWidget;
class QLabel;
class QProgressBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TGraficoRevision;
class TRevisor;

class TRevisionVentana : public QObject {
    Q_OBJECT
public:
    explicit TRevisionVentana(TVentanaJuego& Ventana);
    ~TRevisionVentana() override;

    TRevisor& Revisor() noexcept { return *Motor; }
    const TGraficoRevision* Grafico() const noexcept { return Grafico_; }
    const QDockWidget* PanelGrafico() const noexcept { return Dock; }
    const QProgressBar* Progreso() const noexcept { return Barra; }
    const QToolButton* BotonDetener() const noexcept { return Parar; }
    const QLabel* Texto() const noexcept { return Etiqueta; }

    // "Analizar partida" and its stop.
    void Analizar();
    void Detener();
    // Shows the board after move Jugada (from 1) of the game in hand,
    // read-only; Volver shows the game again.
    void Pasear(int Jugada);
    void Volver();
    bool Paseando() const noexcept { return Paso > 0; }
    int JugadaMostrada() const noexcept { return Paso; }  // 0: the game itself

private:
    // The game's moves as a file keeps them (the last game won, while a new
    // one has no move yet) and their review.
    std::vector<gemora::TJugadaGuardada> Jugadas() const;
    void Actualizar();
    void MostrarRevision();
    void AlCambiar();
    void AlPensar(bool Pensando);
    void AlElegirFila(QTreeWidgetItem* Fila);
    void Terminar(bool Restaurar);
    void QuizaValorar();
    QTreeWidget* Lista();

    TVentanaJuego& Form;
    QAction* Analizar1 = nullptr;
    QAction* Volver1 = nullptr;
    QAction* MostrarValoracion1 = nullptr;
    std::unique_ptr<TRevisor> Motor;
    TGraficoRevision* Grafico_ = nullptr;
    QDockWidget* Dock = nullptr;
    QProgressBar* Barra = nullptr;
    QToolButton* Parar = nullptr;
    QLabel* Etiqueta = nullptr;
    QPointer<QTreeWidget> Arbol;

    // Stepping: the move shown (0: the game itself), the game's marked
    // point, and the commands it disables, with their state before.
    int Paso = 0;
    std::int32_t FilaMarcada = 0;
    std::int32_t ColumnaMarcada = 0;
    std::vector<std::pair<QAction*, bool>> Apagadas;
    bool Eligiendo = false;   // the list's selection is being set here
    bool Ensanchada = false;  // the list was widened for this review
};
