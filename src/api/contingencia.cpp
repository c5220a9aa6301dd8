/*
 * Switches a production line between online and contingency operation, and supplies a runner that
 * executes API exchanges on a separate thread while the caller keeps working. abrir loads the
 * line's latest period and decides which mode the screen is in; trocarModo then performs the
 * opposite switch inside one transaction. Going offline stores the prepared period, while going
 * online ends it, replays its logs and succeeds only if none stays pending. After a failure the
 * transaction is rolled back and the period is read again. Once a switch back online has
 * succeeded, abrir must run before the next switch offline, since only abrir prepares a new
 * period.
 */
#include "api/contingencia.h"

#include "api/api_sql.h"
#include "data/database.h"
#include "frame/shared_routines.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace velta::api {

using velta::data::Database;
using velta::data::DataSetState;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

namespace {

// The thread the exchanges of one runner go to: started with the first exchange, it waits for
// the next one until the runner is gone, so a run of exchanges starts no thread per exchange.
class ExchangeThread {
  public:
    // The inner scope releases the mutex before the join, because serve needs it to see quit_. If
    // no exchange ever ran, thread_ is not joinable and there is nothing to wait for.
    ~ExchangeThread() {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    // Runs exchange on the thread; meanwhile, the caller runs meanwhile() once and then calls
    // wait() every few milliseconds until the exchange ended.
    void run(const std::function<void()>& exchange, const std::function<void()>& meanwhile,
             const std::function<void()>& wait) {
        // Calls must not overlap: job_, finished_ and failure_ hold the state of a single
        // exchange. job_ points at the caller's function object, which stays valid because run
        // does not leave before finished_ is set.
        std::unique_lock lock(mutex_);
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { serve(); });
        }
        job_ = &exchange;
        finished_ = false;
        failure_ = nullptr;
        changed_.notify_all();
        // Work of the caller while the exchange runs. The exchange uses the caller's objects: on a
        // failure it ends before the failure leaves.
        const auto alongside = [&](const std::function<void()>& work) {
            // The mutex is free while the caller's work runs, so that serve can pick up the job
            // and later publish its result.
            lock.unlock();
            try {
                work();
            } catch (...) {
                // The caller's failure wins: a failure of the exchange itself is not rethrown
                // here, and the next run clears it.
                lock.lock();
                changed_.wait(lock, [this] { return finished_; });
                throw;
            }
            lock.lock();
        };
        if (meanwhile) {
            alongside(meanwhile);
        }
        // The predicate is tested before sleeping and after each wake-up, so an exchange that has
        // already ended returns without a call to wait, and one that ends during the 15 ms ends
        // the loop at once.
        while (!changed_.wait_for(lock, std::chrono::milliseconds(15), [this] { return finished_; })) {
            if (wait) {
                alongside(wait);
            }
        }
        // The exchange's exception is rethrown on the caller's thread, so callers handle it as if
        // they had run the exchange directly.
        if (std::exception_ptr failure = std::exchange(failure_, nullptr)) {
            std::rethrow_exception(failure);
        }
    }

  private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return quit_ || job_ != nullptr; });
            // quit_ counts only when no job is waiting, so a job already handed over still runs
            // before the thread ends.
            if (job_ == nullptr) {
                return;
            }
            // Taking the pointer out of job_ keeps the next pass of the loop from running the same
            // exchange again.
            const std::function<void()>* job = std::exchange(job_, nullptr);
            lock.unlock();
            std::exception_ptr failure;
            try {
                (*job)();
            } catch (...) {
                // An exception leaving the thread function would terminate the program, so it is
                // kept for run to rethrow.
                failure = std::current_exception();
            }
            lock.lock();
            failure_ = failure;
            finished_ = true;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    const std::function<void()>* job_ = nullptr;
    bool finished_ = false;
    bool quit_ = false;
    std::exception_ptr failure_;
};

}  // namespace

ExchangeRunner offThreadRunner(std::function<void()> wait) {
    // The thread is held by a shared_ptr so that the returned lambda can be copied; the copies
    // share one thread, which is joined when the last of them is gone.
    auto thread = std::make_shared<ExchangeThread>();
    return [thread, wait = std::move(wait)](const std::function<void()>& exchange,
                                            const std::function<void()>& meanwhile) {
        thread->run(exchange, meanwhile, wait);
    };
}

CorvinelApiContingencia::CorvinelApiContingencia(Database& db, int idLinhaProducao,
                                                 const QString& descricaoLinhaProducao)
    : db_(db),
      idLinha_(idLinhaProducao),
      descricao_(descricaoLinhaProducao),
      api_(std::make_unique<tCorvinelApi>(db)),
      periodo_(&db),
      logs_(&db) {
    // Edits of the period are cached: they go to the database through these three statements when
    // applyUpdates is called, which lets abrir prepare a row that descartar can still drop.
    periodo_.setSql(sql::corvinelApiContingencia);
    updatePeriodo_.insertSql = QStringList{sql::insereContingencia};
    updatePeriodo_.modifySql = QStringList{sql::alteraContingencia};
    updatePeriodo_.deleteSql = QStringList{sql::excluiContingencia};
    periodo_.setCachedUpdates(true);
    periodo_.setUpdateObject(&updatePeriodo_);
    logs_.setSql(sql::logsContingencia);
}

CorvinelApiContingencia::~CorvinelApiContingencia() {
    try {
        periodo_.close();
        logs_.close();
    } catch (...) {
        // closing fetched results does not fail; nothing to report while going away
    }
}

QString CorvinelApiContingencia::mensagemSemMotivo() {
    return tr("Informe o motivo de contingência!");
}

QString CorvinelApiContingencia::mensagemSucesso() {
    return tr("Operação Relizada com Sucesso!");
}

QString CorvinelApiContingencia::mensagemPendentes(int count) {
    if (count == 1) {
        return tr("Não foi possível ativar o modo Online, existe %1 log pendente").arg(1);
    }
    return tr("Não foi possível ativar o modo Online, existem %1 logs pendentes").arg(count);
}

// The line is in contingency only if its latest period exists and has no data_fim. Otherwise a new
// row is left in insertion, with id, start, user and line filled in and the reason still to be
// typed; an open period is left in edit with its logs loaded.
void CorvinelApiContingencia::abrir() {
    periodo_.close();
    periodo_.param(QStringLiteral("id_linha_producao")).setType(ParamType::Integer);
    periodo_.param(QStringLiteral("id_linha_producao")).setValue(Variant(idLinha_));
    periodo_.open();
    if (periodo_.isEmpty() || !periodo_.fieldByName(QStringLiteral("data_fim")).isNull()) {
        // Online: a new period is prepared.
        periodo_.append();
        periodo_.fieldByName(QStringLiteral("id_corvinelapi_contingencia"))
            .setValue(Variant(velta::frame::ProximaSequencia(
                db_, QStringLiteral("velta_pcp.sq_corvinelapi_contingencia"))));
        periodo_.fieldByName(QStringLiteral("data_inicio"))
            .setValue(Variant(velta::frame::DataHoraServidor(db_)));
        periodo_.fieldByName(QStringLiteral("descricao_linha")).setValue(Variant(descricao_));
        periodo_.fieldByName(QStringLiteral("usuario_contingencia"))
            .setValue(Variant(velta::frame::UsuarioBanco(db_)));
        periodo_.fieldByName(QStringLiteral("id_linha_producao")).setValue(Variant(idLinha_));
        logs_.close();
        emContingencia_ = false;
    } else {
        periodo_.edit();
        carregarLogs();
        emContingencia_ = true;
    }
}

void CorvinelApiContingencia::carregarLogs() {
    logs_.close();
    logs_.param(QStringLiteral("id_corvinelapi_contingencia")).setType(ParamType::Integer);
    logs_.param(QStringLiteral("id_corvinelapi_contingencia"))
        .setValue(periodo_.fieldByName(QStringLiteral("id_corvinelapi_contingencia")).value());
    logs_.open();
}

// An unposted edit is cancelled first, then the posted changes still held in the cache are
// dropped.
void CorvinelApiContingencia::descartar() {
    if (periodo_.isActive() && periodo_.state() != DataSetState::Browse) {
        periodo_.cancel();
    }
    periodo_.cancelUpdates();
}

// Mode 1 marks the line as offline and 0 as online, the values passed by the two switches.
void CorvinelApiContingencia::atualizarLinha(int modo) {
    velta::data::executeSql(db_, sql::atualizaLinhaProducao,
                            {{QStringLiteral("modo_operacao_integracao"), Variant(modo), ParamType::Float},
                             {QStringLiteral("id_linha_producao"), Variant(idLinha_), ParamType::Integer}});
}

// After a rollback: the screen shows the period and the logs as stored again; a reason typed
// for going offline stays typed.
void CorvinelApiContingencia::reabrir() {
    // The typed reason and the mode are read first, because cancelUpdates and abrir replace both.
    // trocarModo must already have put emContingencia_ back to its value before the switch.
    const QString motivo =
        periodo_.isActive() ? periodo_.fieldByName(QStringLiteral("motivo")).asString() : QString();
    const bool preparando = !emContingencia_;
    periodo_.cancelUpdates();
    abrir();
    // The second test matters when abrir now finds an open period, for example one stored
    // elsewhere meanwhile: its own reason must not be overwritten by the typed one.
    if (preparando && !emContingencia_) {
        periodo_.fieldByName(QStringLiteral("motivo")).setValue(Variant(motivo));
    }
}

// Only going offline needs a reason, and one made of blanks counts as missing. Both early returns
// leave the database and the period untouched.
CorvinelApiContingencia::Troca CorvinelApiContingencia::trocarModo(ReplayProgress* progress) {
    if (trocando_) {
        return Troca::JaEmAndamento;
    }
    if (!emContingencia_ && periodo_.fieldByName(QStringLiteral("motivo")).asString().trimmed().isEmpty()) {
        return Troca::SemMotivo;
    }
    // Clears trocando_ on every way out, exceptions included; otherwise one failed switch would
    // make all later calls return JaEmAndamento.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(trocando_);
    const bool offline = !emContingencia_;
    try {
        // A transaction already open is joined rather than nested, and the commit or rollback
        // below ends it too.
        if (!db_.inTransaction()) {
            db_.startTransaction();
        }
        if (offline) {
            ativarModoOffline();
        } else {
            ativarModoOnline(progress);
        }
        db_.commit();
    } catch (...) {
        // Restored before reabrir, which uses it to tell whether a typed reason has to be kept.
        emContingencia_ = !offline;
        try {
            if (db_.inTransaction()) {
                db_.rollback();
            }
            reabrir();
        } catch (...) {
            // the first failure is the one the user must see
        }
        // Rethrows the failure of the switch, since the inner handler has ended by now.
        throw;
    }
    emContingencia_ = offline;
    return Troca::Feita;
}

void CorvinelApiContingencia::ativarModoOffline() {
    if (periodo_.state() != DataSetState::Browse) {
        periodo_.post();
    }
    periodo_.applyUpdates();
    periodo_.commitUpdates();
    atualizarLinha(1);
}

void CorvinelApiContingencia::ativarModoOnline(ReplayProgress* progress) {
    // abrir leaves an open period in edit, but after a switch offline the row has been posted and
    // must be put in edit again.
    if (periodo_.state() != DataSetState::Edit) {
        periodo_.edit();
    }
    // Filling data_fim is what ends the period for abrir. It is written before the replays, so if
    // logs stay pending the exception below makes trocarModo roll it back.
    periodo_.fieldByName(QStringLiteral("data_fim")).setValue(Variant(velta::frame::DataHoraServidor(db_)));
    periodo_.fieldByName(QStringLiteral("usuario_online")).setValue(Variant(velta::frame::UsuarioBanco(db_)));
    periodo_.post();
    periodo_.applyUpdates();
    periodo_.commitUpdates();

    // The replays. Whatever fails in one of them (a refused, failed or unbounded answer, which
    // logs its failure; a key that does not convert; one of its statements, rolled back to its
    // savepoint) leaves it pending and the next one runs. The pending logs are counted afterwards.
    std::vector<LogIntegracao> replays;
    if (logs_.isActive()) {
        const int id = logs_.fieldByName(QStringLiteral("id_integracao_log")).index();
        const int identificador = logs_.fieldByName(QStringLiteral("identificador")).index();
        const int nomeApi = logs_.fieldByName(QStringLiteral("nomeapi")).index();
        const int chave = logs_.fieldByName(QStringLiteral("chave_replay")).index();
        const int periodo = logs_.fieldByName(QStringLiteral("id_corvinelapi_contingencia")).index();
        // The rows are copied out because logs_ is reloaded after the replays, and the progress
        // callback reads them by position.
        for (int r = 0; r < logs_.recordCount(); ++r) {
            replays.push_back({logs_.valueAt(r, id).toFloat(), logs_.valueAt(r, identificador).toString(),
                               logs_.valueAt(r, nomeApi).toString(), logs_.valueAt(r, chave).toString(),
                               logs_.valueAt(r, periodo)});
        }
    }
    if (progress) {
        progress->setMaximum(static_cast<int>(replays.size()));
        progress->setPosition(0);
    }
    // Each resource is looked up once per switch.
    struct Recursos {
        tCorvinelApi& api;
        explicit Recursos(tCorvinelApi& a) : api(a) { api.lembrarRecursos(true); }
        ~Recursos() { api.lembrarRecursos(false); }
    } recursos(*api_);
    api_->resolverIntegracoes(replays, [progress, &replays](int feitos, const QString& falha) {
        if (!progress) {
            return;
        }
        // feitos counts from 1: after the third replay the position is 3 and its log is
        // replays[2]. An empty falha means that the replay reported no failure.
        progress->setPosition(feitos);
        if (!falha.isEmpty()) {
            const LogIntegracao& log = replays[static_cast<std::size_t>(feitos - 1)];
            progress->replayFailed(feitos, log.identificador, log.chave, falha);
        }
    });

    // The pending logs as the reloaded list holds them (a failed replay's row beside the row it
    // replayed: both are pending).
    carregarLogs();
    const int pendentes = logs_.recordCount();
    if (pendentes > 0) {
        // The error carries the fixed Portuguese text and the one passed through tr. One pending
        // log takes the singular form; 3 give "existem 3 logs pendentes".
        const QString texto =
            pendentes == 1
                ? QStringLiteral("Não foi possível ativar o modo Online, existe 1 log pendente")
                : QStringLiteral("Não foi possível ativar o modo Online, existem %1 logs pendentes")
                      .arg(pendentes);
        throw ApiError(texto, mensagemPendentes(pendentes));
    }
    // Reached only with no log pending, so the line's mode and the end of its period are committed
    // together.
    atualizarLinha(0);
}

}  // namespace velta::api
