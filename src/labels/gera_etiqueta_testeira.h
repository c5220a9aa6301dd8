#pragma once
// The label thread: one per request. CriarEtq hands a copy of the request to a new thread
// that produces the requested labels one after another and then frees itself; the screen
// never waits for it. Requests that print directly (not through the spooler) hold the
// process-wide direct-printing lock for their whole run, taken in request order.
//
// Screen objects of the request are touched only by steps that the GUI thread runs while
// the label thread waits; the label thread works on a connection of its own, which it
// gives back before every such wait.

#include "labels/connection_pool.h"
#include "labels/etiqueta.h"
#include "labels/label_runtime.h"

#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

namespace velta::labels {

class TGeraEtiquetaTesteira {
  public:
    // Call on the GUI thread. etqInterna: an internal-label request (one label program
    // that carries the requested count). Raises velta::data::DatabaseError when the
    // request's database cannot be reached at hand-over.
    static void CriarEtq(const TEtiqueta& etq, bool etqInterna);

    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira&) = delete;
    TGeraEtiquetaTesteira& operator=(const TGeraEtiquetaTesteira&) = delete;
    ~TGeraEtiquetaTesteira();

    TLoteAbate loteAbate;  // declared, not used by the engine

  protected:
    TGeraEtiquetaTesteira(const TEtiqueta& etq, bool etqInterna);

    void Execute();
    bool ImprimirEtiqueta(bool secundaria);

    // Steps run on the GUI thread.
    void IniciarStatus();
    void IniciarBarraProgressao();
    void AvancarBarraProgressao();
    void AtualizarStatusImpressas();
    void AtualizarRastreabilidade();
    void AtualizarResumo();
    void AtualizarBuscaPallet();
    void AtualizarSaldoProducao();
    void MostrarConfirmaPesagem();
    void OcultarConfirmaPesagem();
    void ExibirMensagem();

    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool FprocessoTerminado = false;

  private:
    struct StopRun {};  // ends the whole run silently (the step already spoke)

    // Runs steps on the GUI thread and waits; the connection is given back first.
    void sincronizar(const std::function<void()>& passos);
    // Shows a message through ExibirMensagem.
    void mostrarMensagem(const QString& texto, int tamanhoFonte, bool somErro);
    QString etapaNaoDisponivel() const;

    bool validouEtq = true;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 0;
    bool disparaSomErro = false;
    int quantidadeEtiquetasInternas = 0;

    LabelSession sessao_;
    ConnectionLease conexao_;
    QList<QPair<QString, QString>> parametrosAdicionais_;
    QString estacao_;
    int pausaConfirmacaoMs_ = 800;
    detail::DirectPrintLock::Ticket ticket_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
};

}  // namespace velta::labels
