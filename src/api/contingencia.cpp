#include "api/contingencia.h"

#include "api/api_sql.h"
#include "data/database.h"
#include "frame/shared_routines.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace velta::api {

using velta::data::Database;
using velta::data::DataSetState;
using velta::data::ParamType;
using velta::data::Query;
using velta::data::Variant;

ExchangeRunner offThreadRunner(std::function<void()> wait) {
    return [wait = std::move(wait)](const std::function<void()>& exchange) {
        struct Shared {
            std::mutex mutex;
            std::condition_variable done;
            bool finished = false;
            std::exception_ptr failure;
        };
        auto shared = std::make_shared<Shared>();
        std::thread worker([shared, exchange] {
            std::exception_ptr failure;
            try {
                exchange();
            } catch (...) {
                failure = std::current_exception();
            }
            {
                std::lock_guard lock(shared->mutex);
                shared->failure = failure;
                shared->finished = true;
            }
            shared->done.notify_all();
        });
        for (;;) {
            {
                std::unique_lock lock(shared->mutex);
                if (shared->done.wait_for(lock, std::chrono::milliseconds(15),
                                          [&] { return shared->finished; })) {
                    break;
                }
            }
            if (wait) {
                wait();
            }
        }
        worker.join();
        if (shared->failure) {
            std::rethrow_exception(shared->failure);
        }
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

void CorvinelApiContingencia::descartar() {
    if (periodo_.isActive() && periodo_.state() != DataSetState::Browse) {
        periodo_.cancel();
    }
    periodo_.cancelUpdates();
}

void CorvinelApiContingencia::atualizarLinha(int modo) {
    velta::data::executeSql(db_, sql::atualizaLinhaProducao,
                            {{QStringLiteral("modo_operacao_integracao"), Variant(modo), ParamType::Float},
                             {QStringLiteral("id_linha_producao"), Variant(idLinha_), ParamType::Float}});
}

// After a rollback: the screen shows the period and the logs as stored again; a reason typed
// for going offline stays typed.
void CorvinelApiContingencia::reabrir() {
    const QString motivo =
        periodo_.isActive() ? periodo_.fieldByName(QStringLiteral("motivo")).asString() : QString();
    const bool preparando = !emContingencia_;
    periodo_.cancelUpdates();
    abrir();
    if (preparando && !emContingencia_) {
        periodo_.fieldByName(QStringLiteral("motivo")).setValue(Variant(motivo));
    }
}

CorvinelApiContingencia::Troca CorvinelApiContingencia::trocarModo(ReplayProgress* progress) {
    if (trocando_) {
        return Troca::JaEmAndamento;
    }
    if (!emContingencia_ && periodo_.fieldByName(QStringLiteral("motivo")).asString().trimmed().isEmpty()) {
        return Troca::SemMotivo;
    }
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(trocando_);
    const bool offline = !emContingencia_;
    try {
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
        emContingencia_ = !offline;
        try {
            if (db_.inTransaction()) {
                db_.rollback();
            }
            reabrir();
        } catch (...) {
            // the first failure is the one the user must see
        }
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
    if (periodo_.state() != DataSetState::Edit) {
        periodo_.edit();
    }
    periodo_.fieldByName(QStringLiteral("data_fim")).setValue(Variant(velta::frame::DataHoraServidor(db_)));
    periodo_.fieldByName(QStringLiteral("usuario_online")).setValue(Variant(velta::frame::UsuarioBanco(db_)));
    periodo_.post();
    periodo_.applyUpdates();
    periodo_.commitUpdates();

    // The replays: an error of one replay is passed over and the next one runs. A database error
    // takes back only what that replay wrote (savepoint); a refused exchange keeps its log row.
    std::vector<double> ids;
    if (logs_.isActive()) {
        const velta::data::Field& id = logs_.fieldByName(QStringLiteral("id_integracao_log"));
        for (int r = 0; r < logs_.recordCount(); ++r) {
            ids.push_back(logs_.valueAt(r, id.index()).toFloat());
        }
    }
    if (progress) {
        progress->setMaximum(static_cast<int>(ids.size()));
        progress->setPosition(0);
    }
    int position = 0;
    for (double id : ids) {
        try {
            db_.guarded([&] {
                try {
                    api_->resolverIntegracao(id);
                } catch (const ApiError&) {
                    // logged as a failure; it stays pending
                }
            });
        } catch (const velta::data::DatabaseError& e) {
            if (e.connectionLost()) {
                throw;
            }
        } catch (const std::exception&) {
            // passed over like any failed replay
        }
        ++position;
        if (progress) {
            progress->setPosition(position);
        }
    }

    carregarLogs();
    const int pendentes = logs_.recordCount();
    if (pendentes > 0) {
        const QString texto =
            pendentes == 1
                ? QStringLiteral("Não foi possível ativar o modo Online, existe 1 log pendente")
                : QStringLiteral("Não foi possível ativar o modo Online, existem %1 logs pendentes")
                      .arg(pendentes);
        throw ApiError(texto, mensagemPendentes(pendentes));
    }
    atualizarLinha(0);
}

}  // namespace velta::api
