#pragma once
// The contingency of a production line: the rules and use cases behind the contingency screen.
// A line goes offline by storing a new contingency period with a reason (every API operation of
// the line is then only logged); it goes back online by closing the period and replaying every
// pending log of the period, all in one transaction that is committed only when no pending log
// is left. QtCore only; the screen is a thin view over it.
//
// Threads: the statements of a switch run on the thread that owns the database component; only
// the HTTP exchanges of the replays go through the exchange runner (see offThreadRunner), so
// the caller decides what its thread does while an answer is awaited (the next replay's document
// is read on the owning thread meanwhile). A switch never starts while another one runs.

#include "api/corvinel_api.h"
#include "data/query.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <memory>

namespace velta::data {
class Database;
}

namespace velta::api {

// Progress of the replays while going online: the number of replays, then the position after
// each one, and for each that failed why (the failure's log row goes with the rollback of a
// switch that cannot end online, so this is where the cause stays known).
class ReplayProgress {
  public:
    virtual ~ReplayProgress() = default;
    virtual void setMaximum(int maximum) = 0;
    virtual void setPosition(int position) = 0;
    virtual void replayFailed(int position, const QString& identificador, const QString& chave,
                              const QString& motivo) {
        (void)position, (void)identificador, (void)chave, (void)motivo;
    }
};

// An exchange runner that carries each exchange to the runner's own thread (started with the
// first exchange and kept until the runner is gone). While it runs, the calling thread runs the
// exchange's meanwhile work and then calls wait() every few milliseconds until it ended (the
// screen paints there). wait() must not run statements on the database component of the switch.
ExchangeRunner offThreadRunner(std::function<void()> wait);

class CorvinelApiContingencia {
    Q_DECLARE_TR_FUNCTIONS(velta::api::CorvinelApiContingencia)

  public:
    // Creates the API client (raises its configuration errors).
    CorvinelApiContingencia(velta::data::Database& db, int idLinhaProducao,
                            const QString& descricaoLinhaProducao);
    ~CorvinelApiContingencia();

    // The line shown (a screen made before its opener names the line gives it here).
    void setLinha(int idLinhaProducao, const QString& descricaoLinhaProducao) {
        idLinha_ = idLinhaProducao;
        descricao_ = descricaoLinhaProducao;
    }
    int fIdLinhaProducao() const { return idLinha_; }
    const QString& fdescricaoLinhaProducao() const { return descricao_; }
    // True while the line is in an open contingency period.
    bool femContingencia() const { return emContingencia_; }
    // True while a switch runs.
    bool trocando() const { return trocando_; }

    velta::data::Query& QCorvinelAPIContingencia() { return periodo_; }
    velta::data::Query& QLogsContingencia() { return logs_; }
    tCorvinelApi& corvinelapi() { return *api_; }

    // Showing: opens the line's latest period. Online (no period, or the latest one closed): a
    // new period is prepared (not stored). Offline: the period is put into edit and its pending
    // logs are loaded.
    void abrir();

    enum class Troca {
        Feita,         // the line switched (the screen closes)
        SemMotivo,     // going offline without a reason: nothing stored (the screen warns)
        JaEmAndamento  // a switch is already running: nothing done
    };
    // bModoClick: goes offline or online by the current state. A failure rolls the whole switch
    // back, shows the state as stored again (the typed reason kept) and is raised.
    Troca trocarModo(ReplayProgress* progress = nullptr);

    // Leaving without switching: the prepared period is dropped (its sequence value is spent).
    void descartar();

    // The messages of the use cases, in the active language.
    static QString mensagemSemMotivo();
    static QString mensagemSucesso();
    static QString mensagemPendentes(int count);

  private:
    void ativarModoOffline();
    void ativarModoOnline(ReplayProgress* progress);
    void atualizarLinha(int modo);
    void carregarLogs();
    void reabrir();

    velta::data::Database& db_;
    int idLinha_;
    QString descricao_;
    bool emContingencia_ = false;
    bool trocando_ = false;
    std::unique_ptr<tCorvinelApi> api_;
    velta::data::Query periodo_;
    velta::data::UpdateSql updatePeriodo_;
    velta::data::Query logs_;
};

}  // namespace velta::api
