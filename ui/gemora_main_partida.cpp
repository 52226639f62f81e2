// The game as the main window plays it: new games, moves by click or by
// the computer, captures, warnings, the end of a game, take-backs, the
// commands' states and the turn's texts, and the game files and the
// replay.
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QToolButton>

#include <utility>

#include "gemora_comandos_partida.h"
#include "gemora_end.h"
#include "gemora_main.h"
#include "gemora_nivel.h"
#include "gemora_revision_ventana.h"
#include "gemora_sound.h"
#include "gemora_textos.h"
#include "gemora_ventana.h"
#include "ui_gemora_main.h"

using gemora::TFicha;

// ---------------------------------------------------------------------------
// The game

void TMainForm::NuevaPartidaClick() {
    // Stops any thinking first; when the computer starts and plays by
    // itself, its thinking begins once this game is on the screen.
    emit Avisos_.PartidaDejada();
    Partida_.Nueva(OpcionesPartida().TurnoInicial, !Forma->Humano1->isChecked());
    // The empty board, centred; (0, 0) is the current point.
    Forma->SB_Tablero->Nueva();
    MostrarEstado();
}

void TMainForm::PB_TableroClick() {
    // While the computer thinks, or a move of the game is shown, the board
    // takes no clicks; a click stops a replay.
    if (Partida_.Pensando() || (Revision_ != nullptr && Revision_->Paseando())) return;
    if (Partida_.Repitiendo()) {
        Partida_.DetenerRepeticion();
        return;
    }
    // The computer to move: a click asks for its choice, which arrives
    // through JugarEleccion and is played like a click on that point.
    if (Partida_.TurnoDeComputadora()) {
        EleccionForzada = false;
        Partida_.Pensar(Forma->SB_Tablero->FilaActual(), Forma->SB_Tablero->ColumnaActual());
        return;
    }
    JugarPuntoActual();
}

void TMainForm::JugarEleccion(int Fila, int Columna) {
    Forma->SB_Tablero->FijarActual(Fila, Columna);
    // A forced choice goes through the click handler, which on the
    // computer's turn asks for its choice once more and plays that one.
    if (std::exchange(EleccionForzada, false))
        PB_TableroClick();
    else
        JugarPuntoActual();
}

void TMainForm::JugarPuntoActual() {
    // A refused move (the third gem inside the central square, or a point
    // that is not free) shows why and changes nothing else.
    const std::int32_t Fila = Forma->SB_Tablero->FilaActual();
    const std::int32_t Columna = Forma->SB_Tablero->ColumnaActual();
    const TPartida::TJugadaHecha Hecha = Partida_.Jugar(Fila, Columna);
    const TFicha Lado = Hecha.Lado;
    if (Hecha.Rechazo != nullptr) {
        MostrarMensaje(QString::fromUtf8(Hecha.Rechazo));
        return;
    }
    // The gem, the captured gems gone, the frame on it; the counters.
    Forma->SB_Tablero->MostrarJugada(Fila, Columna, Lado, Hecha.CapturasHechas);
    MostrarCapturas();
    if (Forma->Autocentrado->isChecked()) CentrarGema1Click();
    // The board, the list of moves and the game kept are up to date before
    // any warning box opens: the turn has passed, or the winning line shows.
    if (Hecha.Ganadora)
        MostrarTurno();
    else
        MostrarEstado();
    // At most one warning, or else the move's sound.
    const gemora::TAviso Aviso = gemora::TJuego::Aviso(
        Hecha, Partida_.Tablero().Capturas(Lado),
        {Forma->AvisarCaptura->isChecked(), Forma->Avisar4->isChecked(), Forma->Avisar3->isChecked()});
    if (Aviso != gemora::TAviso::Ninguno)
        Avisar(QString::fromUtf8(gemora::TextoAviso(Aviso)));
    else if (Snd_Gema_->Enabled())
        Snd_Gema_->Play();
    // A win: the end-of-game dialog names the winner, then a new game.
    if (Hecha.Ganadora) {
        CentrarGema1Click();
        emit Avisos_.PartidaGanada();
        if (EndForm_ != nullptr) {
            // After a win Turno holds the winner.
            EndForm_->FijarGanador(Partida_.Turno(), Forma->SB_Tablero->GemaAmarilla(Partida_.Turno()));
            EndForm_->exec();
        }
        NuevaPartidaClick();
    }
}

void TMainForm::Btn_ForzarClick() {
    // The computer chooses for the side to move, whichever it is; its
    // choice is played as a click.
    if (Partida_.Pensando()) return;
    EleccionForzada = true;
    Partida_.Pensar(Forma->SB_Tablero->FilaActual(), Forma->SB_Tablero->ColumnaActual());
}

void TMainForm::DetenerClick() {
    // The turn stays with the computer: a click asks for its move again,
    // even when it plays by itself, and the turn text says so.
    const bool Pensaba = Partida_.Pensando() && !Partida_.Sugiriendo();
    Partida_.Detener();
    Partida_.DetenerRepeticion();
    if (Pensaba && Partida_.TurnoDeComputadora()) MostrarMensaje(TurnoOponente + NombreNivel() + ComoPedirJugada);
}

void TMainForm::JugarAutomaticamente1Click() { Partida_.FijarAutomatico(Forma->JugarAutomaticamente1->isChecked()); }

void TMainForm::Sugerir1Click() {
    if (!Forma->Sugerir1->isEnabled()) return;
    Forma->SB_Tablero->OcultarSugerencia();
    Partida_.Sugerir(Forma->SB_Tablero->FilaActual(), Forma->SB_Tablero->ColumnaActual());
}

void TMainForm::AlPensar(bool Pensando) {
    Forma->Detener->setEnabled(Pensando);
    ActualizarComandos();
    if (Pensando) {
        MostrarMensaje(Partida_.Sugiriendo() ? BuscandoSugerencia : Espere);
        ProgresoBusqueda_->setRange(0, 0);
        ProgresoBusqueda_->setFormat(QString());
        ProgresoBusqueda_->show();
    } else {
        ProgresoBusqueda_->hide();
        MostrarTurno();
    }
}

void TMainForm::AlProgresar(int Decididas, int Total, qint64 Milisegundos) {
    // Busy until the top level has listed its candidates, then a bar.
    ProgresoBusqueda_->setRange(0, Total > 0 ? Total : 0);
    if (Total > 0) ProgresoBusqueda_->setValue(Decididas);
    const int Segundos = static_cast<int>(Milisegundos / 1000);
    const int Profundidad = Partida_.ProfundidadAlcanzada();
    if (Profundidad == 0) {
        ProgresoBusqueda_->setFixedWidth(AnchoProgreso);
        ProgresoBusqueda_->setFormat(QStringLiteral("%1 de %2 · %3 s").arg(Decididas).arg(Total).arg(Segundos));
        return;
    }
    // A level also shows the depth it has finished, its best point so far
    // (as panel 0 names a point) and the thousands of positions it has
    // seen; the bar widens to hold them.
    const auto [Fila, Columna] = Partida_.MejorPunto();
    ProgresoBusqueda_->setFormat(QStringLiteral("prof. %1 · ( %2 , %3 ) · %4 k · %5 s")
                                     .arg(Profundidad)
                                     .arg(Columna)
                                     .arg(Fila)
                                     .arg(Partida_.NodosVistos() / 1000)
                                     .arg(Segundos));
    const int Ancho = ProgresoBusqueda_->fontMetrics().horizontalAdvance(ProgresoBusqueda_->text()) + 24;
    if (Ancho > ProgresoBusqueda_->width()) ProgresoBusqueda_->setFixedWidth(Ancho);
}

void TMainForm::NivelClick(int Nivel) {
    Niveles[static_cast<std::size_t>(Nivel)]->setChecked(true);
    Partida_.FijarNivel(Nivel);
    ActualizarComandos();
    if (!Partida_.Pensando()) MostrarTurno();
}

void TMainForm::ActualizarComandos() {
    const bool Libre = !Partida_.Pensando();
    Forma->Nivel1->menuAction()->setEnabled(Libre && Forma->Computadora1->isChecked());
    // The profile stays for the classic opponent while a level plays: its
    // commands work and say so.
    for (QAction* Item :
         {Forma->Seleccionar1, Forma->Grabaroponenteendisco1, Forma->Oponentepordefecto1, Forma->Editar1})
        Item->setStatusTip(Partida_.Juego().Nivel() == 0
                               ? Item->property("PistaPerfil").toString()
                               : Item->property("PistaPerfil").toString() +
                                     QStringLiteral(" (el perfil es del oponente clásico; ahora juega un nivel)"));
    // The commands that change the opponent or the kind of game wait until
    // the computer has moved.
    HabilitarInteligencia(Forma->Computadora1->isChecked());
    for (QAction* Item : {Forma->Seleccionar1, Forma->Oponentepordefecto1, Forma->Editar1})
        Item->setEnabled(Item->isEnabled() && Libre);
    Forma->Humano1->setEnabled(Libre);
    Forma->Computadora1->setEnabled(Libre);
    // The opponent's colour is chosen before the first move.
    Forma->Colordeloponente1->menuAction()->setEnabled(Libre && Partida_.Tablero().Historia().Vacio());
    Forma->Btn_Forzar->setEnabled(Libre);
    // The game files wait for the computer's move too; a replay shows the
    // whole game's commands.
    Forma->AbrirPartida1->setEnabled(Libre);
    Forma->GuardarPartida1->setEnabled(Libre);
    Forma->RepetirPartida1->setEnabled(Libre && (Partida_.Repitiendo() || Partida_.HayRepeticion()));
    Forma->Detener->setEnabled(!Libre || Partida_.Repitiendo());
    // A hint is for a person to move in a game that goes on.
    Forma->Sugerir1->setEnabled(Libre && !Partida_.Repitiendo() && !Partida_.Terminada() &&
                                !Partida_.TurnoDeComputadora());
}

void TMainForm::Deshacer1Click() {
    // The command is disabled while the history is empty. A search in
    // progress is stopped first.
    gemora::TListaEstados Cambiadas;
    std::int32_t Fila = gemora::SinPunto;
    std::int32_t Columna = gemora::SinPunto;
    if (!Partida_.Deshacer(Cambiadas, Fila, Columna)) return;
    // The frame on the move before; the taken-back gem vanishes, the gems it
    // captured come back.
    Forma->SB_Tablero->MostrarDeshecha(Cambiadas, Fila, Columna);
    MostrarEstado();
    if (Forma->Autocentrado->isChecked()) CentrarGema1Click();
}

void TMainForm::Avisar(const QString& Texto) {
    // A warning sound that the output refuses disables the slot, and the
    // warning comes as a box instead.
    if (Snd_Aviso_->Enabled() && Snd_Aviso_->Play()) return;
    QMessageBox Caja(QMessageBox::Information, QStringLiteral("ATENCION"), Texto, QMessageBox::Ok, this);
    Caja.setObjectName(QStringLiteral("Aviso"));
    AnchoParaTitulo(Caja);
    // Nothing else is played while the box is open: the computer, playing
    // by itself, starts once it is closed.
    Partida_.Retener(true);
    Caja.exec();
    Partida_.Retener(false);
}

void TMainForm::PonerCursorTablero() {
    Forma->SB_Tablero->FijarCursor(Partida_.TurnoDeComputadora() ? crPensando : crGema);
}

void TMainForm::MostrarTurno() {
    if (Partida_.Terminada())
        MostrarMensaje(Partida_.Turno() == 0 ? QStringLiteral("Partida terminada: ha ganado el jugador")
                                             : QStringLiteral("Partida terminada: ha ganado el oponente"));
    else if (Partida_.Turno() == 0)
        MostrarMensaje(TurnoJugador);
    else if (Partida_.TurnoDeComputadora() && !Partida_.Automatico() && !Partida_.Pensando())
        // The computer waits for a click: say how to ask for its move.
        MostrarMensaje(TurnoOponente + NombreNivel() + ComoPedirJugada);
    else
        MostrarMensaje(TurnoOponente + NombreNivel());
    // Every change of the board ends here; a finished game shows its line.
    Forma->SB_Tablero->TableroCambiado();
    Forma->SB_Tablero->MarcarGanadora(Partida_.LineaGanadora());
}

void TMainForm::MostrarCapturas() {
    Forma->Caps1->setText(QString::asprintf("%d", Partida_.Tablero().Capturas(0)));
    Forma->Caps2->setText(QString::asprintf("%d", Partida_.Tablero().Capturas(1)));
}

// ---------------------------------------------------------------------------
// Game files and the replay

gemora::TOpcionesPartida TMainForm::OpcionesPartida() const {
    gemora::TOpcionesPartida o;
    o.ContraComputadora = !Forma->Humano1->isChecked();
    o.OponenteAmarillo = Forma->Amarillo1->isChecked();
    o.TurnoInicial = Forma->GemasVerdes1->isChecked() ? gemora::TTurnoInicial::Oponente
                     : Forma->Aleatorio1->isChecked() ? gemora::TTurnoInicial::Aleatorio
                     : Forma->Perdedor1->isChecked()  ? gemora::TTurnoInicial::Perdedor
                                                      : gemora::TTurnoInicial::Jugador;
    return o;
}

void TMainForm::AbrirPartida1Click() {
    gemora::TOpcionesPartida o;
    if (Partida_.Pensando() || ComandosPartida_ == nullptr || !ComandosPartida_->Abrir(Partida_, o)) return;
    emit Avisos_.PartidaDejada();
    MostrarAbierta(o);
}

void TMainForm::AbrirPartida(gemora::TPartidaGuardada&& Leida) {
    const gemora::TOpcionesPartida o = Leida.Opciones;
    Partida_.Abrir(std::move(Leida));
    MostrarAbierta(o);
}

QString TMainForm::NombreNivel() const {
    const int n = Partida_.Juego().Nivel();
    if (n == 0 || !Partida_.Juego().Jugador(1).Piensa()) return {};
    return QStringLiteral(" (%1)").arg(QString::fromUtf8(gemora::Nivel(n).Nombre));
}

void TMainForm::MostrarAbierta(const gemora::TOpcionesPartida& o) {
    // The file's options become the menus' (the game already follows them).
    Niveles[static_cast<std::size_t>(Partida_.Juego().Nivel())]->setChecked(true);
    (o.ContraComputadora ? Forma->Computadora1 : Forma->Humano1)->setChecked(true);
    if (o.OponenteAmarillo)
        Amarillo1Click();
    else
        Verde1Click();
    QAction* const Turnos[] = {Forma->GemasAmarillas1, Forma->GemasVerdes1, Forma->Aleatorio1, Forma->Perdedor1};
    Turnos[static_cast<int>(o.TurnoInicial) & 3]->setChecked(true);
    MostrarPartida();
}

void TMainForm::GuardarPartida1Click() {
    if (Partida_.Pensando() || ComandosPartida_ == nullptr) return;
    ComandosPartida_->Guardar(Partida_, OpcionesPartida());
}

void TMainForm::RepetirPartida1Click() {
    if (Partida_.Pensando()) return;
    Partida_.Repetir();
}

void TMainForm::MostrarEstado() {
    MostrarCapturas();
    Forma->Deshacer1->setEnabled(!Partida_.Tablero().Historia().Vacio());
    ActualizarComandos();
    PonerCursorTablero();
    MostrarTurno();
    emit Avisos_.PartidaCambiada();
}

void TMainForm::MostrarPartida() {
    Forma->SB_Tablero->MostrarTodo(Partida_.Tablero().UltimaFila(), Partida_.Tablero().UltimaColumna());
    MostrarEstado();
    if (!gemora::EsPunto(Forma->SB_Tablero->FilaMarcada()))
        Centrar1Click();
    else
        CentrarGema1Click();
}

void TMainForm::AlRepetir(bool Repitiendo) {
    if (!Repitiendo) {
        MostrarPartida();
        return;
    }
    Forma->SB_Tablero->Vaciar();
    MostrarCapturas();
    ActualizarComandos();
    MostrarMensaje(QStringLiteral("Repitiendo la partida: jugada 0 de %1").arg(Partida_.TotalRepeticion()));
    emit Avisos_.RepeticionAvanzada();
}

void TMainForm::DibujarJugadaRepetida(int Fila, int Columna, int Lado, int CapturasHechas) {
    Forma->SB_Tablero->MostrarJugada(Fila, Columna, static_cast<TFicha>(Lado), CapturasHechas);
    MostrarCapturas();
    if (Snd_Gema_ != nullptr && Snd_Gema_->Enabled()) Snd_Gema_->Play();
    MostrarMensaje(QStringLiteral("Repitiendo la partida: jugada %1 de %2")
                       .arg(Partida_.PasoRepeticion())
                       .arg(Partida_.TotalRepeticion()));
    emit Avisos_.RepeticionAvanzada();
}
