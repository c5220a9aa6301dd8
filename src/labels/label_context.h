#pragma once
// The context of one label request while its thread runs it: the thread's copy of the
// request, the state of the current label, and the services the stages use (the thread's
// connection, operator messages and GUI steps, the confirmation pause, compensation).
//
// A run is an ordered list of stages (label_stages.h) applied to this context label after
// label. Each stage answers what happens next:
//   Continue  go on with the next stage of this label;
//   EndLabel  this label is finished: its remaining stages are skipped except the screen
//             steps (progress, status, lists), which run for every label;
//   StopRun   stop the whole run silently (the stage has already told the user); the
//             labels not yet produced are not made.

#include "labels/compensation.h"
#include "labels/connection_pool.h"
#include "labels/etiqueta.h"
#include "labels/label_runtime.h"

#include <QList>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>

namespace velta::data {
class Database;
class DatabaseError;
class Error;
}  // namespace velta::data

namespace velta::labels {

enum class StageResult { Continue, EndLabel, StopRun };

// The database could not be reached: the connection was lost or could not be re-established, or
// the server ended the session or is not taking connections (a restart, a shutdown).
bool bancoInalcancavel(const velta::data::DatabaseError& e);
// What the operator is told when the database could not be reached, in the operator's language;
// the technical text goes to the log (logged here, with `onde` saying what was cut).
QString avisoBancoInalcancavel(const velta::data::DatabaseError& e, const QString& onde);
// The text of a failure for the operator: avisoBancoInalcancavel when the database could not be
// reached, the failure's user text otherwise.
QString textoFalha(const velta::data::Error& e, const QString& onde);

class LabelContext {
  public:
    // Takes the thread's copy of the request as CriarEtq does (etqInterna: an
    // internal-label request, one label program that carries the count). Call it on the
    // GUI thread: it reads the additional-parameter dataset and the session of the
    // request's database.
    LabelContext(const TEtiqueta& etq, bool etqInterna);
    virtual ~LabelContext();
    LabelContext(const LabelContext&) = delete;
    LabelContext& operator=(const LabelContext&) = delete;

    // --- The request and the current label -------------------------------------------
    TEtiqueta etiqueta;               // the thread's copy
    QString dataBaseNameThread;       // database alias of the request ("data_base" when blank)
    bool FprocessoTerminado = false;  // the run has ended
    bool validouEtq = true;           // the current label passed validation
    bool etiquetaImpressa = false;    // outcome of the last print attempt
    bool Impressaodll = false;        // Unicode mode of a record-and-field layout
    int quantidadeEtiquetasInternas = 0;
    QList<QPair<QString, QString>> parametrosAdicionais;  // rows (parametro, valor)
    QList<qint64> etiquetasInternas;                      // column ID of Q_EtiquetaInterna at hand-over
    QString falhaPrateleira;                              // why the last shelf allocation failed
    FeitoEtiqueta feito;           // what the current label has done (what its compensation undoes)
    QString mensagemSincronizada;  // the message ExibirMensagem shows
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;

    // --- Services ---------------------------------------------------------------------
    // The thread's own connection (leased on first use after a wait for the GUI thread).
    velta::data::Database& db();
    // The session's company when the request was handed over.
    const velta::data::Variant& empresaSessao() const { return sessao_.empresa; }
    // The workstation name (NomeEstacao) taken at hand-over.
    const QString& estacao() const { return estacao_; }
    int pausaConfirmacaoMs() const { return pausaConfirmacaoMs_; }

    // Shows an operator message (MostraMensagemPadrao) on the GUI thread and waits until
    // the user has closed it; the connection is given back meanwhile. A request that carries an
    // outcome records the message there instead and goes on at once.
    void mostrarMensagem(const QString& texto, int tamanhoFonte, bool somErro);
    // Runs GUI steps on the GUI thread and waits (connection given back first).
    void sincronizar(const std::function<void()>& passos);
    // Sleeps on the label thread (shorter when the run is asked to stop).
    void pausar(int ms);
    bool pararSolicitado() const { return parada().load(); }
    // The run's stop flag (set by stopAllLabelThreads).
    const std::atomic<bool>& parada() const;

    // Compensation: takes back what the current label did (feito), with a motive ("01-".."06-");
    // a request that creates no box has nothing to take back. A database that cannot be reached
    // is tried again on a fresh connection for as long as a label thread keeps trying to reach it
    // (the settings' reconnect time, [labels] reconnect_timeout_s); a compensation still
    // unsettled then is kept as pending (settled as soon as the database answers) and raised as
    // an error that names the box that waits. Other database errors are raised as they are,
    // naming the box and the motive.
    void CancelarEtiqueta(const QString& motivo);
    // A database step of the current label that the database cut (a restart, a terminated
    // session, the network: bancoInalcancavel) runs again on the re-established connection while
    // the reconnect time lasts, as long as seguro() answers true (none: always). Only for steps
    // safe to run again: a read, an idempotent statement, one that did not reach the database, or
    // one that finds out itself whether its cut run was stored. Other failures, and a cut that
    // outlasts the reconnect time or a stop, are raised as they are.
    void repetirSeCortado(const std::function<void()>& passo, const std::function<bool()>& seguro = {});
    // The session of the request's database (what a pending compensation keeps).
    const LabelSession& sessao() const { return sessao_; }

    // Bound to the run's stop flag by the thread before the run starts.
    void vincularParada(const std::atomic<bool>* stop) {
        stop_ = stop;
        conexao_.setStop(stop);  // a wait for the database ends at a stop too
    }
    void liberarConexao() { conexao_.release(); }

  private:
    LabelSession sessao_;
    ConnectionLease conexao_;
    QString estacao_;
    int pausaConfirmacaoMs_ = 800;
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace velta::labels
