/*
 * Turns a line's settings and the planned products into label requests, then reports what became
 * of them. During a run, executar calls the screen's hand-over function, which calls emitirProduto
 * or emitirNumerada; each request leaves a LabelOutcome in atual_. When the hand-over ends,
 * executar moves atual_ into execucoes_ and starts a timer, and acompanhar polls the outcomes
 * until each has ended and been told. Identifiers whose request did not get through wait in
 * semPedido_ and have their rows deleted at the end of the run. The free functions hold the
 * database steps, and the preview functions build the same request as a print but expand the
 * layout instead of printing it.
 */
#include "prelabels/prelabel_core.h"

#include "data/database.h"
#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "label_preview/previsao_layout.h"
#include "labels/etiqueta.h"
#include "labels/gera_etiqueta_testeira.h"
#include "labels/label_context.h"
#include "labels/label_outcome.h"
#include "labels/layout_zpl.h"
#include "labels/sent_not_confirmed.h"
#include "prelabels/prelabel_sql.h"

#include <QCoreApplication>
#include <QMap>
#include <QStringList>
#include <QTimer>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

namespace velta::prelabels {

// campo abstracts where the row comes from, so the line can be read from a dataset or from
// anything else that answers by field name. A flag is on only when its value is exactly 1. The two
// layouts stay variants, so a missing one is still null when the inactive-layout message is built.
LinhaPreEtiqueta LinhaPreEtiqueta::from(const std::function<data::Variant(const QString&)>& campo) {
    LinhaPreEtiqueta l;
    l.id = campo(QStringLiteral("ID_LINHA_PRODUCAO")).toInt();
    l.modoPecas = campo(QStringLiteral("PRE_ETIQUETA_QTD_PRODUTOS")).toInt() == 1;
    l.idAlfanumerico = campo(QStringLiteral("PRE_ETIQUETA_IDALFANUMERICO")).toInt() == 1;
    l.usaQuantidade = campo(QStringLiteral("UTILIZA_PRE_ETQ_QUANTIDADE")).toInt() == 1;
    l.layoutProduto = campo(QStringLiteral("ID_LAYOUT_PRE_ETQ_PRODUTO"));
    l.layoutQuantidade = campo(QStringLiteral("ID_LAYOUT_PRE_ETQ_QUANTIDADE"));
    return l;
}

// A missing row and a row with ATIVO = 0 give the same empty result, so callers cannot tell a
// deleted layout from a disabled one and show one message for both. The result is filled inside
// the callback, while the query is still open.
std::optional<LayoutPreEtiqueta> layoutAtivo(data::Database& db, const data::Variant& idLayout) {
    std::optional<LayoutPreEtiqueta> layout;
    data::withQuery(
        db, sql::layout(),
        {{QStringLiteral("id_layout_exp"), data::Variant(idLayout.toFloat()), data::ParamType::Float}},
        [&](data::Query& q) {
            if (q.isEmpty() || q.fieldByName(QStringLiteral("ATIVO")).asInteger() == 0) {
                return;
            }
            layout = LayoutPreEtiqueta{q.fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asFloat(),
                                       q.fieldByName(QStringLiteral("ID_IDIOMA")).value()};
        });
    return layout;
}

QString mensagemLayoutInativo(const data::Variant& idLayout) {
    return QCoreApplication::translate(
               "velta::prelabels::EmissaoPreEtiquetas",
               "Layout (%1) encontra-se Inativo! Alterar o layout no Produto Origem para prosseguir com a "
               "copia!")
        .arg(idLayout.toString());
}

// Shared by printing and preview, so both expand the layout with the same values. The outcome is
// not set here: the issuing methods attach one before the hand-over, because they need to follow
// the request, and the preview leaves it out.
labels::TEtiqueta pedidoPreEtiqueta(const LayoutPreEtiqueta& layout, const QString& porta,
                                    const data::Variant& empresa, int qtdPC, const QString& numero) {
    labels::TEtiqueta etq;  // every other field keeps its default: no box, no validation, no spooler
    etq.imprimeTesteira = true;
    etq.portaImpressora = porta;
    etq.idLayoutImpressao = layout.idLayoutExp;
    etq.idIdioma = layout.idIdioma;
    etq.codigoEmpresa = empresa;
    etq.qtdEtiquetas = 1;
    etq.qtdPC = qtdPC;
    etq.numeroCaixa = numero;
    return etq;
}

double proximaPreEtiqueta(data::Database& db) {
    return frame::ProximaSequencia(db, sql::proximaPreEtiqueta());
}

// Runs no transaction of its own: the preview relies on this, calling it inside one that is
// undone. The double id is cut to a 64-bit integer, the same conversion the callers use for the
// number on the label, so row and label agree.
void inserirPreEtiqueta(data::Database& db, double id, const LinhaPreEtiqueta& linha,
                        const ProdutoPlanejado& produto, const LotePecas* lote) {
    const auto chave = static_cast<std::int64_t>(id);
    data::Variant alfa;
    // The alphanumeric id is derived from the numeric identifier just taken, so it needs that key
    // first. When the line does not use one, alfa stays null and the column is written as null.
    if (linha.idAlfanumerico) {
        alfa = data::queryValue(db, sql::sequenciaAlfanumerica(),
                                {{QStringLiteral("p_sequencia"), data::Variant(chave)}});
    }
    // In count mode lote is null and both pieces columns are bound as null. In pieces mode each
    // label of a batch gets its own row, and all of those rows carry the batch's full label count
    // and its pieces per label.
    data::executeSql(
        db, sql::inserirPreEtiqueta(),
        {{QStringLiteral("id_pre_etiqueta"), data::Variant(chave)},
         {QStringLiteral("sequencial_produto"), produto.sequencialProduto},
         {QStringLiteral("id_familia_rendimento"), produto.idFamilia},
         {QStringLiteral("id_linha_producao"), data::Variant(linha.id)},
         {QStringLiteral("pecas"), lote ? lote->etiquetas : data::Variant(), data::ParamType::Float},
         {QStringLiteral("quantidade_pecas"), lote ? lote->pecas : data::Variant(), data::ParamType::Float},
         {QStringLiteral("id_alfa"), alfa.isNull() ? alfa : data::Variant(alfa.toString()),
          data::ParamType::Text}});
}

// emitirProduto does not use this shortcut: it needs the identifier between the two steps, to note
// it for removal before the insert can fail.
double gerarPreEtiqueta(data::Database& db, const LinhaPreEtiqueta& linha, const ProdutoPlanejado& produto,
                        const LotePecas* lote) {
    const double id = proximaPreEtiqueta(db);
    inserirPreEtiqueta(db, id, linha, produto, lote);
    return id;
}

// The reset of the other days runs on each call, also when the day already has rows, so opening a
// day clears the label counts planned on the product's other days. The return value only repeats
// diaSemLinhas: it tells that the copy was run, not how many rows it made.
bool prepararPecasDoDia(data::Database& db, std::int64_t sequencialProduto, const data::DateTime& dia,
                        bool diaSemLinhas) {
    const std::vector<data::NamedValue> params = {
        {QStringLiteral("sequencial_produto"), data::Variant(sequencialProduto)},
        {QStringLiteral("data_programacao"), data::Variant(dia), data::ParamType::Date}};
    if (diaSemLinhas) {
        data::executeSql(db, sql::pecasCopiarUltimaData(), params);
    }
    data::executeSql(db, sql::pecasZerarOutrasDatas(), params);
    return diaSemLinhas;
}

double novaChavePecas(data::Database& db) {
    return frame::ProximaSequencia(db, QStringLiteral("velta_pcp.sq_produto_pecas"));
}

EmissaoPreEtiquetas::EmissaoPreEtiquetas(data::Database& db, frame::Reporter& reporter,
                                         LinhaPreEtiqueta linha, QString porta)
    : db_(db), reporter_(reporter), linha_(std::move(linha)), porta_(std::move(porta)) {}

// Only requests not yet told are logged, grouped by run. Nothing is cancelled or deleted here: the
// requests share ownership of nothing in this object but their outcome.
EmissaoPreEtiquetas::~EmissaoPreEtiquetas() {
    for (const Execucao& e : execucoes_) {
        std::vector<std::int64_t> abertas;
        for (const Entregue& x : e.entregues) {
            if (!x.contada) {
                abertas.push_back(x.id);
            }
        }
        if (!abertas.empty()) {
            qWarning().noquote() << "pre-labels: the screen went away before the end of pre-labels"
                                 << faixasDeNumeros(abertas) << "was told; their rows stay";
        }
    }
}

// Only asks; it neither checks the plan nor changes any state. executar does not call it, so the
// screen must ask before it starts the run.
bool EmissaoPreEtiquetas::confirmar(std::int64_t etiquetas) {
    return reporter_.confirm(
        QCoreApplication::translate("velta::prelabels::EmissaoPreEtiquetas",
                                    "Deseja enviar os dados para impressora?") +
        QStringLiteral("\n\n") +
        QCoreApplication::translate("velta::prelabels::EmissaoPreEtiquetas", "Impressora: %1").arg(porta_) +
        QLatin1Char('\n') +
        QCoreApplication::translate("velta::prelabels::EmissaoPreEtiquetas", "Etiquetas: %1").arg(etiquetas));
}

// Must count as emitirProduto issues, since the user confirms this number. Batches of 3, -1 and 2
// labels give 3 + 0 + 2 = 5, because a negative count prints nothing there either; in count mode a
// gerar of 2.5 rounds to 3 in both places. The sum is kept in 64 bits and capped at the largest
// int.
int etiquetasPlanejadas(const LinhaPreEtiqueta& linha, const ProdutoPlanejado& produto) {
    std::int64_t total = 0;
    if (linha.modoPecas) {
        for (const LotePecas& lote : produto.lotes) {
            total += std::max<std::int64_t>(lote.etiquetas.toInt(), 0);
        }
    } else {
        total = std::max<std::int64_t>(std::llround(produto.gerar), 0);
    }
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

// Exceptions from entregar are held back, not passed on at once: labels already handed over must
// still be followed and leftover rows removed before the caller sees the abort or the failure. The
// final message is shown only when neither happened. emitirProduto depends on empresa_ and atual_
// being set here, so it must be called from within entregar.
void EmissaoPreEtiquetas::executar(const std::function<void()>& entregar) {
    atual_ = Execucao{};
    semPedido_.clear();
    bool abortada = false;
    std::exception_ptr falha;
    try {
        empresa_ = frame::EmpresaAtual(db_);  // the session's company: the same for the whole run
        entregar();
    } catch (const data::SilentAbort&) {
        abortada = true;  // the step has told the user
    } catch (...) {
        falha = std::current_exception();
    }
    // What was handed over is followed from now on, however the hand-over ended.
    if (!atual_.entregues.empty()) {
        // The size must be read before the move below, which leaves atual_ without its requests.
        andamento_.entregues += static_cast<int>(atual_.entregues.size());
        execucoes_.push_back(std::move(atual_));
        // One timer serves all runs of this object. It is created at the first hand-over and
        // started again by later ones, since acompanhar stops it once nothing is left to follow.
        if (!relogio_) {
            relogio_ = std::make_unique<QTimer>();
            relogio_->setInterval(50);
            relogio_->callOnTimeout([this] { acompanhar(); });
        }
        relogio_->start();
    }
    // Comes after the timer start, so a slow or failing removal does not keep the delivered labels
    // from being followed. The error is shown here because the rethrow below carries only the
    // original failure.
    const QString naoExcluidas = excluirSemPedido();
    if (!naoExcluidas.isEmpty()) {
        reporter_.error(naoExcluidas);
    }
    if (falha) {
        std::rethrow_exception(falha);
    }
    if (abortada) {
        throw data::SilentAbort();
    }
    reporter_.inform(
        QCoreApplication::translate("velta::prelabels::EmissaoPreEtiquetas", "Impressão finalizada"));
}

namespace {

// The number comes as a function because, for a product, obtaining it writes a row. It must
// therefore run inside semGravar and not before it. The layout check and the resolution only read,
// so they stay outside.
PreviaPreEtiqueta previa(data::Database& db, const data::Variant& idLayout,
                         const std::function<QString()>& numero, int qtdPC) {
    const std::optional<LayoutPreEtiqueta> layout = layoutAtivo(db, idLayout);
    if (!layout) {
        throw labels::LayoutError(mensagemLayoutInativo(idLayout));
    }
    const data::Variant empresa = frame::EmpresaAtual(db);
    PreviaPreEtiqueta out;
    out.resolucao = labels::resolucaoImpressora(db, empresa, frame::NomeEstacao());
    label_preview::semGravar(db, false, [&] {
        const labels::TEtiqueta etq = pedidoPreEtiqueta(*layout, QString(), empresa, qtdPC, numero());
        const label_preview::ProgramasLayout p = label_preview::expandirLayout(
            db, layout->idLayoutExp,
            [&](const QString& sql) {
                // The layout's queries take their parameters from the same request a print would
                // build, with an empty port since nothing is sent.
                labels::ParametrosContexto ctx{db, empresa, 0, {}};
                return labels::coletarParametros(ctx, etq, sql);
            },
            out.resolucao);
        out.programas = p.programas;
        out.descricao = p.descricao;
    });
    return out;
}

}  // namespace

PreviaPreEtiqueta previaPreEtiquetaProduto(data::Database& db, const LinhaPreEtiqueta& linha,
                                           const ProdutoPlanejado& produto) {
    // A product in pieces mode with an empty list has no batch: the preview then goes on with null
    // pieces in the row and 0 pieces on the label.
    const LotePecas* lote = linha.modoPecas && !produto.lotes.empty() ? &produto.lotes.front() : nullptr;
    return previa(
        db, linha.layoutProduto,
        [&] {
            // The insert must precede the expansion, so that the layout's queries can find the
            // pre-label's row under the number returned here.
            const double id = data::queryValue(db, sql::proximaPreEtiquetaSemTomar()).toFloat();
            inserirPreEtiqueta(db, id, linha, produto, lote);
            return QString::number(static_cast<std::int64_t>(id));
        },
        lote ? static_cast<int>(lote->pecas.toInt()) : 0);
}

PreviaPreEtiqueta previaPreEtiquetaNumerada(data::Database& db, const LinhaPreEtiqueta& linha, int numero,
                                            int gerar) {
    return previa(
        db, data::Variant(linha.layoutQuantidade.toFloat()), [numero] { return QString::number(numero); },
        gerar);
}

// The callback is copied into the run and may be called again from acompanhar long after this
// method returns, so whatever it captures must live as long as the run is followed. The layout is
// read once per product, before any identifier is taken, so an inactive one leaves no rows behind
// for this product.
void EmissaoPreEtiquetas::emitirProduto(const ProdutoPlanejado& produto,
                                        const std::function<void(double)>& impressas) {
    const std::optional<LayoutPreEtiqueta> layout = layoutAtivo(db_, linha_.layoutProduto);
    if (!layout) {
        reporter_.warn(mensagemLayoutInativo(linha_.layoutProduto));
        throw data::SilentAbort();  // ends the whole run
    }
    // The product's position in the run, stored with each of its requests so that acompanhar can
    // count the prints per product.
    const std::size_t indice = atual_.produtos.size();
    atual_.produtos.push_back(impressas);
    auto emitir = [&](const LotePecas* lote, int qtdPC) {
        const double id = proximaPreEtiqueta(db_);
        const auto chave = static_cast<std::int64_t>(id);
        semPedido_.push_back(chave);  // until its request is handed over: an insert may fail half-way
        inserirPreEtiqueta(db_, id, linha_, produto, lote);
        labels::TEtiqueta etq = pedidoPreEtiqueta(*layout, porta_, empresa_, qtdPC, QString::number(chave));
        etq.outcome = std::make_shared<labels::LabelOutcome>();
        labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
        // Reached only when neither the insert nor the hand-over threw. An exception skips it,
        // which leaves the identifier in semPedido_ for excluirSemPedido; the last element is the
        // one pushed above, so identifiers left by earlier failures stay in place.
        semPedido_.pop_back();
        atual_.entregues.push_back({chave, etq.outcome, indice});
    };
    if (linha_.modoPecas) {
        double total = 0;
        for (const LotePecas& lote : produto.lotes) {
            const std::int64_t etiquetas = lote.etiquetas.toInt();
            for (std::int64_t i = 0; i < etiquetas; ++i) {
                emitir(&lote, static_cast<int>(lote.pecas.toInt()));
            }
            total += static_cast<double>(std::max<std::int64_t>(etiquetas, 0));
        }
        // Told once, after the last batch: batches of 2 and 3 labels give a single call with 5. If
        // a label throws before that, this call is not made, although the labels already handed
        // over are still followed.
        impressas(total);
        return;
    }
    const auto gerar = static_cast<std::int64_t>(std::llround(produto.gerar));
    for (std::int64_t i = 1; i <= gerar; ++i) {
        emitir(nullptr, 0);
        impressas(static_cast<double>(i));
    }
}

// Unlike emitirProduto, an inactive layout returns false instead of aborting, so the caller can go
// on with its next row. No identifier is taken and no row written, so semPedido_ is not involved.
bool EmissaoPreEtiquetas::emitirNumerada(int numero, int gerar) {
    try {
        const std::optional<LayoutPreEtiqueta> layout = layoutAtivo(db_, linha_.layoutQuantidade);
        if (!layout) {
            reporter_.warn(mensagemLayoutInativo(data::Variant(linha_.layoutQuantidade.toFloat())));
            return false;
        }
        labels::TEtiqueta etq =
            pedidoPreEtiqueta(*layout, porta_, frame::EmpresaAtual(db_), gerar, QString::number(numero));
        etq.outcome = std::make_shared<labels::LabelOutcome>();
        labels::TGeraEtiquetaTesteira::CriarEtq(etq, false);
        // The product index keeps its default kSemProduto, which keeps this request out of the
        // per-product counts in acompanhar.
        atual_.entregues.push_back({numero, etq.outcome});
        return true;
    } catch (const data::Error&) {
        return false;  // a database or engine refusal at hand-over: the row says "Falha no envio"
    }
}

// Removes all noted rows with one statement, the identifiers passed as one text in array form: 12
// and 13 become {12,13}. A number whose insert never took effect is in the list too. The list is
// emptied even when the removal fails, so those rows are reported once and not tried again in a
// later run.
QString EmissaoPreEtiquetas::excluirSemPedido() {
    if (semPedido_.empty()) {
        return {};
    }
    QStringList chaves;
    for (std::int64_t id : semPedido_) {
        chaves << QString::number(id);
    }
    QString naoExcluidas;
    // The connection may come back only now: a removal cut by the outage is tried once more.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        try {
            data::executeSql(
                db_, sql::excluirPreEtiquetas(),
                {{QStringLiteral("ids"),
                  data::Variant(QLatin1Char('{') + chaves.join(QLatin1Char(',')) + QLatin1Char('}')),
                  data::ParamType::Text}});
            // Drops the message of a failed first attempt, so a successful second one reports
            // nothing.
            naoExcluidas.clear();
            break;
        } catch (const data::DatabaseError& e) {
            naoExcluidas =
                QCoreApplication::translate("velta::prelabels::EmissaoPreEtiquetas",
                                            "As pré-etiquetas %1 não foram entregues à impressão e não "
                                            "puderam ser excluídas: %2")
                    .arg(
                        chaves.join(QStringLiteral(", ")),
                        labels::textoFalha(
                            e, QStringLiteral("pre-label removal")));  // an outage in the operator's language
        }
    }
    semPedido_.clear();
    return naoExcluidas;
}

// Each tick has two phases: first all counters, flags and the list of runs are brought up to date,
// then the messages are shown. A message may serve events in which the screen starts another run,
// and that would change execucoes_ while it is being walked.
void EmissaoPreEtiquetas::acompanhar() {
    std::vector<QString> mensagens;
    int terminadas = 0;
    int total = 0;
    for (Execucao& ex : execucoes_) {
        std::vector<std::int64_t> falharam;
        QStringList motivos;
        QMap<QString, std::vector<std::int64_t>> aConferir;  // by "port\nreason"
        bool todas = true;
        for (Entregue& e : ex.entregues) {
            ++total;
            if (!e.outcome->finished()) {
                todas = false;
                continue;
            }
            ++terminadas;
            if (e.contada) {
                continue;
            }
            // Set before the outcome is sorted, so each request is counted and told in one tick
            // only, however many ticks its run still lasts.
            e.contada = true;
            if (e.outcome->printedCount() > 0) {
                ++ex.impressas;
                ++andamento_.impressas;
                continue;
            }
            ++andamento_.semImpressao;
            // Checked before the failure case, since a label that was sent may exist on paper: the
            // user is told to check it, not to print it again. With several unconfirmed sends the
            // last one names the port and the reason.
            const QList<labels::SentNotConfirmed> nc = e.outcome->notConfirmedSends();
            if (!nc.isEmpty()) {
                ++ex.naoConfirmadas;
                aConferir[nc.back().port + QLatin1Char('\n') + nc.back().reason].push_back(e.id);
                continue;
            }
            ++ex.naoImpressas;
            falharam.push_back(e.id);
            const QString motivo = e.outcome->failure();
            if (!motivo.isEmpty() && !motivos.contains(motivo)) {
                motivos << motivo;
            }
        }
        QStringList partes;
        // The key is split at its first line break only: section 0 is the port, and everything
        // from section 1 on is the reason, which may itself have several lines.
        for (auto it = aConferir.cbegin(); it != aConferir.cend(); ++it) {
            partes << labels::sentNotConfirmedMessage(
                faixasDeNumeros(it.value()), static_cast<int>(it.value().size()),
                it.key().section(QLatin1Char('\n'), 0, 0), it.key().section(QLatin1Char('\n'), 1));
        }
        if (!falharam.empty()) {
            partes << QCoreApplication::translate(
                          "velta::prelabels::EmissaoPreEtiquetas",
                          "As pré-etiquetas %1 não foram impressas; imprima-as novamente "
                          "pelo número.")
                              .arg(faixasDeNumeros(falharam)) +
                          (motivos.isEmpty() ? QString()
                                             : QStringLiteral("\n") + motivos.join(QLatin1Char('\n')));
        }
        // Told once per run: when todas is true every request has been marked, so the run is
        // dropped further down in this same call. A run whose labels were all printed ends without
        // a message.
        if (todas && ex.impressas < static_cast<int>(ex.entregues.size())) {
            // A product's count shows what was printed, not what was handed over.
            std::vector<int> impressasPorProduto(ex.produtos.size(), 0);
            std::vector<int> entreguesPorProduto(ex.produtos.size(), 0);
            for (const Entregue& e : ex.entregues) {
                if (e.produto != kSemProduto) {
                    ++entreguesPorProduto[e.produto];
                    impressasPorProduto[e.produto] += e.outcome->printedCount() > 0 ? 1 : 0;
                }
            }
            for (std::size_t k = 0; k < ex.produtos.size(); ++k) {
                // Products with all their labels printed keep the count they were given at
                // hand-over. A product with 5 handed over and 3 printed is told 3.
                if (impressasPorProduto[k] < entreguesPorProduto[k] && ex.produtos[k]) {
                    ex.produtos[k](static_cast<double>(impressasPorProduto[k]));
                }
            }
            partes << QCoreApplication::translate(
                          "velta::prelabels::EmissaoPreEtiquetas",
                          "Entregues à impressão: %1; impressas: %2; sem confirmação: %3; "
                          "não impressas: %4.")
                          .arg(ex.entregues.size())
                          .arg(ex.impressas)
                          .arg(ex.naoConfirmadas)
                          .arg(ex.naoImpressas);
        }
        if (!partes.isEmpty()) {
            mensagens.push_back(partes.join(QStringLiteral("\n\n")));
        }
    }
    // Done before any message is shown, so that acompanhando() already gives the new state while a
    // dialog is open.
    std::erase_if(execucoes_, [](const Execucao& ex) {
        return std::all_of(ex.entregues.begin(), ex.entregues.end(),
                           [](const Entregue& e) { return e.contada; });
    });
    if (execucoes_.empty() && relogio_) {
        relogio_->stop();
    }
    // Covers the runs followed at the start of this tick, including those just dropped, so the
    // total shrinks on the next tick. The figures in andamento_ keep growing over the object's
    // life instead.
    reporter_.progress(terminadas, total);
    for (const QString& m : mensagens) {
        reporter_.error(m);
    }
}

// Takes its own copy to sort and strip of duplicates, so the count is of distinct numbers. For 7,
// 5, 6, 9, 10, 7 the list becomes 5, 6, 7, 9, 10: the run from 5 to 7 gives "5-7", the pair gives
// "9, 10" because a dash is used only from three numbers on, and the result is "5-7, 9, 10 (5)".
// An empty list gives " (0)", so callers check for that first.
QString faixasDeNumeros(std::vector<std::int64_t> numeros) {
    std::sort(numeros.begin(), numeros.end());
    numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
    QStringList faixas;
    for (std::size_t i = 0; i < numeros.size();) {
        std::size_t j = i;
        while (j + 1 < numeros.size() && numeros[j + 1] == numeros[j] + 1) {
            ++j;
        }
        faixas << (j == i ? QString::number(numeros[i])
                          : QString::number(numeros[i]) +
                                (j == i + 1 ? QStringLiteral(", ") : QStringLiteral("-")) +
                                QString::number(numeros[j]));
        i = j + 1;
    }
    return faixas.join(QStringLiteral(", ")) + QStringLiteral(" (%1)").arg(numeros.size());
}

}  // namespace velta::prelabels
