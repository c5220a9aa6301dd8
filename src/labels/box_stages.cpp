/*
 * Runs the database steps that follow a box through its label: creating it, counting its pieces
 * into slaughter lots, giving it a shelf slot, and marking second copies and slaughter records.
 * The stages share the LabelContext: GerarLoteEntrada stores the key that AtualizarLoteAbate needs
 * later, and what each stage achieved is noted in feito, from which the compensation knows what to
 * take back. Box creation and the second-copy undo are repeated through a cut connection; the
 * other statements run once. Creation, slaughter-lot and shelf failures are turned into a result
 * here, while the marking functions let errors reach the caller.
 */
#include "labels/box_stages.h"

#include "data/errors.h"
#include "data/query.h"
#include "frame/shared_routines.h"
#include "labels/label_stages.h"
#include "labels/number_format.h"

#include <QCoreApplication>
#include <QStringList>
#include <QtDebug>

namespace velta::labels {

using velta::data::NamedValue;
using velta::data::ParamType;
using velta::data::Variant;

namespace {

NamedValue num(const char* name, const Variant& v) {
    return NamedValue{QString::fromLatin1(name), v, ParamType::Float};
}
NamedValue num(const char* name, double v) {
    return NamedValue{QString::fromLatin1(name), Variant(v), ParamType::Float};
}
NamedValue txt(const char* name, const QString& v) {
    return NamedValue{QString::fromLatin1(name), Variant(v), ParamType::Text};
}
// A null stays a null instead of becoming text, so the routine can tell a missing value from an
// empty one.
NamedValue txt(const char* name, const Variant& v) {
    return NamedValue{QString::fromLatin1(name), v.isNull() ? v : Variant(v.toString()), ParamType::Text};
}
NamedValue dt(const char* name, const Variant& v) {
    return NamedValue{QString::fromLatin1(name), v, ParamType::DateTime};
}
// Carries a day without a time; the slaughter and freezing dates go this way, while production,
// validity and print moments use dt.
NamedValue data(const char* name, const Variant& v) {
    return NamedValue{QString::fromLatin1(name), v, ParamType::Date};
}

// Whether the box of key `id` exists (its creation committed).
bool caixaGravada(velta::data::Database& db, double id) {
    return velta::data::queryValue(db,
                                   QStringLiteral("select /*PRG#7330*/ count(*) from velta_pcp.lote_entrada "
                                                  "where id_lote_entrada = :id_lote_entrada"),
                                   {num("id_lote_entrada", id)})
               .toInt() > 0;
}

// The slaughter-lot stage uses this text twice: on the screen as it is, and behind "06-" as the
// motive of the compensation.
QString mensagemFalha(const velta::data::Error& e) {
    return QStringLiteral("Problemas ao gerar Etiqueta Testeira! \r") +
           textoFalha(e, QStringLiteral("slaughter lots"));
}

}  // namespace

// A reading of ABC with 5 pieces and 12.3456 kg gives ABC%05%12345,6g.
QString stringPlc(const QString& leitura, double pecas, double pesoLiquidoKg) {
    // Fifteen significant digits drop the binary rounding noise of the multiplication without
    // padding zeros, so 12.345 kg becomes 12345 and not a long fraction.
    QString gramas = QString::number(pesoLiquidoKg * 1000, 'g', 15);
    // The g format switches to an exponent for very small or very large values. A weight of
    // 0.00000001 kg would come out as 1e-05 grams; the fixed format makes it 0.000, written 0,000
    // after the comma is put in.
    if (gramas.contains(u'e')) {
        gramas = QString::number(pesoLiquidoKg * 1000, 'f', 3);
    }
    gramas.replace(u'.', u',');
    return leitura + QStringLiteral("%") + formatarNumero(pecas, QStringLiteral("00")) + QStringLiteral("%") +
           gramas + QStringLiteral("g");
}

// The key is drawn first and the box is then created under it, which is what lets a repeated
// attempt find out whether the earlier one was stored. The box number must already be in the
// request. Only a DatabaseError is turned into StopRun; other exceptions pass through to the
// caller.
StageResult GerarLoteEntrada(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    // The box of the previous label is printed and stays: a failure before this label's number is
    // drawn must not take it back.
    e.idLoteEntradaGerado = Variant();
    FeitoEtiqueta& feito = ctx.feito;
    try {
        // A restart within the reconnect time does not fail the box: drawing the key is safe to
        // repeat, and the creation runs again only when the cut one did not store the box.
        double id = 0;
        // A repeat may draw a second key when the first reply was lost; the first value is then
        // just a gap in the sequence.
        ctx.repetirSeCortado([&] {
            id = velta::frame::ProximaSequencia(ctx.db(), QStringLiteral("velta_pcp.sq_lote_entrada"));
        });
        // The key is kept in two places: the request's copy serves the later stages, such as
        // AtualizarLoteAbate, and the copy in feito is what compensarEtiqueta sends to the
        // database.
        e.idLoteEntradaGerado = Variant(id);
        feito.idLoteEntrada = Variant(id);
        QStringList internas;
        // The keys travel as one text parameter, for example 12,15,18; with no internal labels it
        // is an empty text.
        for (qint64 k : ctx.etiquetasInternas) {
            internas << QString::number(k);
        }
        // False on the first attempt, which therefore skips the existence check. It is set before
        // the statement runs, so when the connection is cut, the second attempt first looks for
        // the box: found, it only records the creation; not found, it creates the box again under
        // the same id. Without the check, a creation whose reply was lost would be sent twice.
        bool cortada = false;
        ctx.repetirSeCortado([&] {
            if (cortada && caixaGravada(ctx.db(), id)) {
                // The cut creation was stored (its reply was lost): the box exists.
                qWarning().noquote() << "label engine: box" << e.numeroCaixa
                                     << "was stored before the connection was cut";
                feito.caixaCriada = true;
                return;
            }
            cortada = true;
            // Values are bound by name, so each placeholder in the text needs an entry of the same
            // name in the list. Boolean settings are sent as 1.0 or 0.0, and idTabelaPcp fills
            // both id_tabela_pcp and id_tabela_pcp_automatica.
            velta::data::withQuery(
                ctx.db(),
                QStringLiteral(
                    "select /*PRG#7330*/ * from velta_pcp.etiqueta__gerar_lote_entrada(:id_lote_entrada, "
                    ":numero_caixa, "
                    ":data_producao, :sequencial_produto, :peso, :tipo_movimento, :especie_movimento, "
                    ":id_parametro_lote, :data_validade, :quantidade, :tipo_embalagem, :tara_total, "
                    ":reimpressao, "
                    ":producao, :reprocessamento, :tara_embalagem, :tara_caixa, :id_tabela_pcp, :id_idioma, "
                    ":id_item_tabela_pcp, :data_impressa, :data_abate, :id_lote_anterior, "
                    ":data_congelamento, "
                    ":sexo, "
                    ":codigo_sif, :id_local_producao, :id_linha_producao, :id_ordem_venda, :id_pallet, "
                    ":nome_terminal, :peso_padrao_real, :id_processo, :agruparprocesso, "
                    ":utiliza_processo_producao, "
                    ":qtde_vara, :id_recipiente_industrial, :tara_total_vara, :peso_recipiente, "
                    ":id_recepcao_origem, "
                    ":id_rastreio_origem, :etiquetas_internas, :producao_automatica, :id_pre_etiqueta, "
                    ":string_plc, "
                    ":id_tabela_pcp_automatica)"),
                {num("id_lote_entrada", id), txt("numero_caixa", e.numeroCaixa),
                 dt("data_producao", Variant(e.dataProducao)), num("sequencial_produto", e.sequencialProduto),
                 num("peso", e.pesoLiquido), num("tipo_movimento", e.tipoMovimento),
                 txt("especie_movimento", e.especieMovimento), num("id_parametro_lote", e.idParametroLote),
                 dt("data_validade", Variant(e.dataValidade)), num("quantidade", Variant(e.qtdPC)),
                 num("tipo_embalagem", e.tipoEmbalagem), num("tara_total", e.tara),
                 num("reimpressao", Variant(e.reimpressao)), num("producao", Variant(e.producao)),
                 num("reprocessamento", Variant(e.reprocessamento)), num("tara_embalagem", e.taraEmbalagem),
                 num("tara_caixa", e.taraCaixa), num("id_tabela_pcp", e.idTabelaPcp),
                 num("id_idioma", e.idIdioma), num("id_item_tabela_pcp", e.idItemTabelaPcp),
                 dt("data_impressa", Variant(e.dataImpressa)), data("data_abate", e.dataAbate),
                 num("id_lote_anterior", e.idLoteAnteriorRep), data("data_congelamento", e.dataCongelamento),
                 txt("sexo", e.sexo), txt("codigo_sif", e.codigoSif),
                 num("id_local_producao", e.idLocalProducao), num("id_linha_producao", e.idLinhaProducao),
                 num("id_ordem_venda", e.idOrdemVenda), num("id_pallet", e.idPallet),
                 txt("nome_terminal", e.nomeTerminal), num("peso_padrao_real", e.pesoPadraoReal),
                 num("id_processo", e.idProcesso), txt("agruparprocesso", e.agruparProcesso),
                 num("utiliza_processo_producao", e.utilizaProcessoProducao ? 1.0 : 0.0),
                 num("qtde_vara", e.qtdeVara), num("id_recipiente_industrial", e.idRecipienteIndustrial),
                 num("tara_total_vara", e.taraTotalVara), num("peso_recipiente", e.pesoRecipiente),
                 num("id_recepcao_origem", e.idRecepcaoOrigem), num("id_rastreio_origem", e.idRastreioOrigem),
                 txt("etiquetas_internas", internas.join(u',')),
                 num("producao_automatica", e.geraProducaoAutomatica ? 1.0 : 0.0),
                 num("id_pre_etiqueta", e.PreEtiquetaID),
                 // Every label of the request starts its PLC string with the original reading text.
                 txt("string_plc", stringPlc(e.PreEtiquetasLeitura, e.PreEtiquetaQtdePecas, e.pesoLiquido)),
                 num("id_tabela_pcp_automatica", e.idTabelaPcp)},
                [&feito](velta::data::Query& q) {
                    // The box and all that belongs with it are committed: from here on the label's
                    // compensation takes them back.
                    feito.caixaCriada = true;
                    // The creation counts as done even when the routine returns no row; the
                    // reprocessing fields then keep what they had.
                    if (!q.isEmpty()) {
                        q.first();
                        // These four values describe the reprocessed lot as it was before.
                        // compensarEtiqueta passes them back on a cancellation, so they must be
                        // taken from this reply.
                        feito.loteReprocessado = q.fieldByName(QStringLiteral("lote_reprocessado")).value();
                        feito.reprocessamentoAnterior =
                            q.fieldByName(QStringLiteral("reprocessamento_anterior")).value();
                        feito.canceladoAnterior = q.fieldByName(QStringLiteral("cancelado_anterior")).value();
                        feito.contaCorrenteReprocessamento =
                            q.fieldByName(QStringLiteral("conta_corrente_reprocessamento")).value();
                    }
                });
        });
    } catch (const velta::data::DatabaseError& falha) {
        // Nothing of the box was made (one transaction): the compensation records the motive
        // under the box's number, and its key when one was drawn.
        const QString mensagem = QStringLiteral("Problemas ao gerar Etiqueta Testeira! \rCaixa ") +
                                 e.numeroCaixa + QStringLiteral(": ") +
                                 textoFalha(falha, QStringLiteral("box creation"));
        ctx.mostrarMensagem(mensagem, 12, true);
        // The number in front of the motive tells the stages apart: 01 for the shelf, 05 for the
        // box creation, 06 for the slaughter lots.
        ctx.CancelarEtiqueta(QStringLiteral("05-") + mensagem);
        return StageResult::StopRun;
    }
    if (e.Q_EtiquetaInterna != nullptr) {
        // The list is reopened once its labels are linked; the next label links the internal
        // labels the reopened list shows then.
        ctx.sincronizar([&ctx, q = e.Q_EtiquetaInterna] {
            // Starts empty, so a query that is not active clears the list and the next label links
            // no internal labels. Closing and opening runs the query again, which is needed to see
            // the labels just linked disappear or new ones arrive.
            QList<qint64> ids;
            if (q->isActive()) {
                q->close();
                q->open();
                for (q->first(); !q->eof(); q->next()) {
                    ids.append(q->fieldByName(QStringLiteral("ID")).asInteger());
                }
            }
            ctx.etiquetasInternas = ids;
        });
    }
    return StageResult::Continue;
}

// Needs the key left in the request by GerarLoteEntrada, so it has to run after that stage. A
// label that was not validated, or a request without slaughter lots, passes straight on.
StageResult AtualizarLoteAbate(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    if (!ctx.validouEtq || e.listaLoteAbate.empty()) {
        return StageResult::Continue;
    }
    std::vector<TLoteAbate> lista;
    lista.swap(e.listaLoteAbate);  // released: later labels of the request skip the step
    QStringList lotes;
    QStringList quantidades;
    for (const TLoteAbate& l : lista) {
        // Both lists get an entry for each lot, a null one as an empty text, so that positions
        // keep matching: lots 101 and 102 with quantities null and 3 are sent as "101,102" and
        // ",3". Seventeen digits are used because the default six would turn key 1234567 into
        // 1.23457e+06.
        lotes << (l.idLoteAbate.isNull() ? QString() : QString::number(l.idLoteAbate.toFloat(), 'g', 17));
        quantidades << (l.quantidadePeca.isNull() ? QString()
                                                  : QString::number(l.quantidadePeca.toFloat(), 'g', 17));
    }
    try {
        // Runs outside repetirSeCortado, so a cut connection ends in the catch below like any
        // other database error.
        velta::data::executeSql(ctx.db(),
                                QStringLiteral("select /*PRG#7331*/ velta_pcp.etiqueta__atualizar_lote_abate("
                                               ":id_lote_entrada, :lotes, :quantidades)"),
                                {num("id_lote_entrada", e.idLoteEntradaGerado),
                                 txt("lotes", lotes.join(u',')), txt("quantidades", quantidades.join(u','))});
    } catch (const velta::data::DatabaseError& falha) {
        const QString mensagem = mensagemFalha(falha);
        ctx.mostrarMensagem(mensagem, 12, true);
        // The box was committed by an earlier stage, so no rollback here can remove it; the
        // compensation has to.
        ctx.CancelarEtiqueta(QStringLiteral("06-") + mensagem);
        return StageResult::StopRun;
    }
    return StageResult::Continue;
}

// The returned slot key is kept because a later cancellation of a box created by this label has to
// hand it to compensarEtiqueta. No message is shown here on failure: the text waits in
// falhaPrateleira for the caller.
bool AtualizarPrateleira(LabelContext& ctx) {
    TEtiqueta& e = ctx.etiqueta;
    try {
        ctx.feito.idItemPrateleira = velta::data::queryValue(
            ctx.db(),
            QStringLiteral("select /*PRG#7332*/ velta_pcp.etiqueta__alocar_prateleira("
                           ":tipo_prateleira, :sequencial_produto, :numero_caixa)"),
            {txt("tipo_prateleira", e.tipoPrateleira), num("sequencial_produto", e.sequencialProduto),
             txt("numero_caixa", e.numeroCaixa)});
        return true;
    } catch (const velta::data::DatabaseError& falha) {
        ctx.falhaPrateleira = textoFalha(falha, QStringLiteral("shelf allocation"));
        // A box that existed before this label is left as it was; only the failure is reported.
        if (ctx.feito.caixaCriada) {
            ctx.CancelarEtiqueta(QStringLiteral("01-") + ctx.falhaPrateleira);
        }
        return false;
    }
}

void marcarSegundaVia(LabelContext& ctx) {
    const TEtiqueta& e = ctx.etiqueta;
    // Set before the statement, so that when the server stored the mark but its reply was lost,
    // desfazerSegundaVia still clears it. Errors of the statement itself go to the caller.
    ctx.feito.segundaViaMarcada = true;
    velta::data::executeSql(
        ctx.db(),
        QStringLiteral("select /*PRG#7333*/ velta_pcp.etiqueta__marcar_segunda_via(:numero_caixa, "
                       ":id_lote_entrada, :id_motivo_segunda_via, :estacao)"),
        {txt("numero_caixa", e.numeroCaixa), num("id_lote_entrada", e.idLoteEntrada),
         num("id_motivo_segunda_via", e.idMotivoSegundaVia), txt("estacao", e.nomeTerminal)});
}

void desfazerSegundaVia(LabelContext& ctx) {
    if (!ctx.feito.segundaViaMarcada) {
        return;
    }
    // Dropped before the work starts: a second call does nothing, even if this one ends in an
    // exception.
    ctx.feito.segundaViaMarcada = false;
    // Clearing the mark is idempotent: run again through a restart, and kept pending like a
    // compensation when the database stays away longer.
    Compensacao desfazer = compensacaoDe(ctx.etiqueta, FeitoEtiqueta{}, QString());
    // Sends compensarEtiqueta down its short branch, where only the box number is read; that is
    // why an empty FeitoEtiqueta and an empty motive are enough.
    desfazer.somenteSegundaVia = true;
    try {
        ctx.repetirSeCortado([&] { compensarEtiqueta(ctx.db(), desfazer); });
    } catch (const velta::data::DatabaseError& falha) {
        // Only an unreachable database is worth waiting for. Another error would come back on a
        // later attempt too, so it goes to the caller at once.
        if (!bancoInalcancavel(falha)) {
            throw;
        }
        ctx.liberarConexao();
        // The session is stored with the undo because the settlement pass opens a connection of
        // its own, long after this label may have ended.
        guardarCompensacaoPendente({ctx.sessao(), desfazer});
        qWarning().noquote() << "label engine: second-copy undo of box" << ctx.etiqueta.numeroCaixa
                             << "kept pending:" << falha.message();
        // Thrown although the undo is kept, so that the caller learns the mark is still set; the
        // SQL state of the original failure goes along.
        throw velta::data::Error(
            velta::data::ErrorCategory::Database,
            QCoreApplication::translate(
                "velta::labels::LabelContext",
                "A marca de segunda via da caixa %1 aguarda a retirada: o banco de dados "
                "não responde; ela será retirada assim que ele voltar.")
                .arg(ctx.etiqueta.numeroCaixa),
            {}, falha.sqlState());
    }
}

// The records are found by badge, slaughter date and company, not by box, and seta2ViaImpressa
// chooses between printed and reprinted. There is no catch, so a failure reaches the caller.
void MarcarRegistroAbate(LabelContext& ctx) {
    const TEtiqueta& e = ctx.etiqueta;
    velta::data::executeSql(
        ctx.db(),
        QStringLiteral("select /*PRG#7335*/ velta_pec.registro_abate__marcar_impressao(:cracha, :data_abate, "
                       ":codigo_empresa, :segunda_via)"),
        {txt("cracha", e.cracha), data("data_abate", e.dataAbate), num("codigo_empresa", e.codigoEmpresa),
         num("segunda_via", e.seta2ViaImpressa ? 1.0 : 0.0)});
}

}  // namespace velta::labels
