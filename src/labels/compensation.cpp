/*
 * Takes back what a label did in the database, and keeps the compensations that could not run
 * until their database answers again. compensacaoDe gathers the data and compensarEtiqueta applies
 * it; guardarCompensacaoPendente puts one that must wait into a process-wide list and starts a
 * thread, if none runs, that calls liquidarCompensacoesPendentes until the list is empty or a stop
 * is asked for. Two mutexes guard this: one for the list and the thread flag, one that lets a
 * single settlement pass run at a time.
 */
#include "labels/compensation.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "labels/etiqueta.h"
#include "labels/label_runtime.h"

#include <QStringList>
#include <QtDebug>

#include <algorithm>
#include <mutex>

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

// Copies the values instead of referring to the label, since a pending compensation may outlive
// it.
Compensacao compensacaoDe(const TEtiqueta& e, const FeitoEtiqueta& feito, const QString& motivo) {
    Compensacao c;
    c.feito = feito;
    c.numeroCaixa = e.numeroCaixa;
    c.sequencialProduto = e.sequencialProduto;
    c.peso = e.pesoLiquido;
    c.idLinhaProducao = e.idLinhaProducao;
    c.motivo = motivo;
    return c;
}

bool compensarEtiqueta(velta::data::Database& db, const Compensacao& c) {
    if (c.somenteSegundaVia) {
        velta::data::executeSql(
            db,
            QStringLiteral("update /*PRG#7334*/ velta_pcp.lote_entrada set segunda_via = 0 "
                           "where numero_caixa = :numero_caixa"),
            {NamedValue{QStringLiteral("numero_caixa"), Variant(c.numeroCaixa), ParamType::Text}});
        // True whether or not a row matched, so running it again is harmless.
        return true;
    }
    const FeitoEtiqueta& f = c.feito;
    const bool reprocessou = !f.loteReprocessado.isNull();
    auto num = [](const char* nome, const Variant& v) {
        return NamedValue{QString::fromLatin1(nome), v, ParamType::Float};
    };
    // The shelf slot is sent only when this label created the box; otherwise the routine gets null
    // there and the slot of an older box is not named.
    const Variant r = velta::data::queryValue(
        db,
        QStringLiteral("select /*PRG#7320*/ velta_pcp.etiqueta__cancelar(:id_lote_entrada, :caixa_criada, "
                       ":numero_caixa, :sequencial_produto, :peso, :id_linha_producao, :motivo, "
                       ":id_item_prateleira, :id_lote_anterior, :id_conta_corrente_lote, "
                       ":reprocessamento_anterior, :cancelado_anterior)::integer"),
        {num("id_lote_entrada", f.idLoteEntrada), num("caixa_criada", Variant(f.caixaCriada ? 1.0 : 0.0)),
         NamedValue{QStringLiteral("numero_caixa"), Variant(c.numeroCaixa), ParamType::Text},
         num("sequencial_produto", Variant(c.sequencialProduto)), num("peso", Variant(c.peso)),
         num("id_linha_producao", Variant(c.idLinhaProducao)),
         NamedValue{QStringLiteral("motivo"), Variant(c.motivo), ParamType::Text},
         num("id_item_prateleira", f.caixaCriada ? f.idItemPrateleira : Variant()),
         num("id_lote_anterior", reprocessou ? f.loteReprocessado : Variant()),
         num("id_conta_corrente_lote", f.contaCorrenteReprocessamento),
         num("reprocessamento_anterior", f.reprocessamentoAnterior),
         num("cancelado_anterior", f.canceladoAnterior)});
    // 1 means the cancellation took effect now; any other value is logged by the settlement pass
    // as settled before.
    return r.toInt() == 1;
}

namespace {

struct Pendentes {
    std::mutex mutex;       // the list
    std::mutex liquidando;  // one settlement pass at a time
    std::vector<CompensacaoPendente> lista;
    bool threadAtiva = false;
};

Pendentes& pendentes() {
    static Pendentes* p = new Pendentes;  // label threads may still use it while statics go
    return *p;
}

}  // namespace

int compensacoesPendentes() {
    Pendentes& p = pendentes();
    std::lock_guard lock(p.mutex);
    return static_cast<int>(p.lista.size());
}

QStringList liquidarCompensacoesPendentes(const std::atomic<bool>& stop, const LabelSession* somente) {
    Pendentes& p = pendentes();
    // Taken before the list's mutex; code that needs both must keep this order, or two threads
    // could block each other.
    std::lock_guard passe(p.liquidando);
    std::vector<CompensacaoPendente> lista;
    {
        std::lock_guard lock(p.mutex);
        // The entries are taken out under a short lock, so other threads can add compensations
        // while the database work below runs without it.
        lista.swap(p.lista);
    }
    std::vector<CompensacaoPendente> restantes;
    std::vector<QMap<QString, QString>> ausentes;  // databases that did not answer in this pass
    auto ausente = [&ausentes](const LabelSession& s) {
        return std::find(ausentes.begin(), ausentes.end(), s.connectionParameters) != ausentes.end();
    };
    for (CompensacaoPendente& c : lista) {
        // Entries of a database that already failed in this pass are kept without another try:
        // with three waiting for one dead server, only the first attempts a connection.
        if (stop.load() || ausente(c.sessao) ||
            (somente != nullptr && somente->connectionParameters != c.sessao.connectionParameters)) {
            restantes.push_back(std::move(c));
            continue;
        }
        try {
            ConnectionLease conexao(c.sessao);
            conexao.setStop(&stop);
            const bool agora = compensarEtiqueta(conexao.db(), c.compensacao);
            qInfo().noquote() << "label engine: pending compensation of box" << c.compensacao.numeroCaixa
                              << (agora ? "settled" : "had been settled before")
                              << "(motive:" << c.compensacao.motivo << ")";
        } catch (const velta::data::Error& e) {
            qWarning().noquote() << "label engine: pending compensation of box" << c.compensacao.numeroCaixa
                                 << "still waits:" << e.technicalText();
            // The parameters must be copied before the next line moves c away.
            ausentes.push_back(c.sessao.connectionParameters);
            restantes.push_back(std::move(c));
        }
    }
    std::lock_guard lock(p.mutex);
    for (CompensacaoPendente& c : restantes) {
        // What is left goes behind the entries that arrived during the pass.
        p.lista.push_back(std::move(c));
    }
    QStringList r;
    for (const CompensacaoPendente& c : p.lista) {
        // Reports the box numbers still waiting, limited to the given session's database, or for
        // all of them when somente is null.
        if (somente == nullptr || somente->connectionParameters == c.sessao.connectionParameters) {
            r << c.compensacao.numeroCaixa;
        }
    }
    return r;
}

void guardarCompensacaoPendente(const CompensacaoPendente& c) {
    Pendentes& p = pendentes();
    {
        std::lock_guard lock(p.mutex);
        p.lista.push_back(c);
        // The running thread will find the new entry on its next pass, so a second one is not
        // needed.
        if (p.threadAtiva) {
            return;
        }
        p.threadAtiva = true;
    }
    detail::startLabelThread([](const std::atomic<bool>& stop) {
        Pendentes& ps = pendentes();
        for (;;) {
            liquidarCompensacoesPendentes(stop);
            {
                std::lock_guard lock(ps.mutex);
                // The emptiness test and the flag's reset share one lock with the insertion above.
                // A new entry is therefore either seen here or finds the flag false and starts a
                // new thread; with separate locks it could be left with no thread to settle it.
                if (ps.lista.empty() || stop.load()) {
                    ps.threadAtiva = false;
                    return;
                }
            }
            detail::pause(1000, stop);
        }
    });
}

}  // namespace velta::labels
