/*
 * Turns a stored label layout into printer programs and offers a way to do so for a preview
 * without keeping any database change. Expansion reads the layout, refuses one that is absent or
 * inactive, then branches: a template gives one program per data row, a record-and-field layout
 * gives a single program. The preview for a production line first fills a label object from the
 * line's newest row and passes expansion a callback that derives the query parameters from that
 * object. Both steps run inside one wrapper that rolls back on success as well as on failure; a
 * direct call to the expansion has no such wrapper.
 */
#include "label_preview/previsao_layout.h"

#include "data/database.h"
#include "data/query.h"
#include "labels/etiqueta.h"
#include "labels/layout_exp.h"
#include "labels/layout_registro_campo.h"
#include "labels/number_format.h"

namespace velta::label_preview {

// Opens no transaction of its own, so a caller that wants nothing kept has to wrap the call in
// semGravar(). The callback runs at most once, with the very SQL text that is then executed, so
// the parameters fit the query even when sqlFixa replaces the layout's own.
ProgramasLayout expandirLayout(velta::data::Database& db, double idLayout,
                               const ParametrosDoLayout& parametros, const QString& resolucao,
                               const QString& sqlFixa) {
    const std::optional<labels::LayoutEtiqueta> layout = labels::lerLayout(db, idLayout);
    const QString id = labels::decimalPlano(idLayout);
    if (!layout) {
        throw labels::LayoutError(QStringLiteral("Layout Etiqueta (") + id +
                                  QStringLiteral(") não localizado. Por favor verifique."));
    }
    // Only a stored zero makes the layout inactive; a null flag counts as active.
    if (!layout->ativo.isNull() && layout->ativo.toFloat() == 0) {
        throw labels::LayoutError(QStringLiteral("O Layout Informado(") + id +
                                  QStringLiteral(") encontra-se inativo! Por favor, verifique!"));
    }
    ProgramasLayout out;
    out.descricao = layout->descricao;
    // A blank code falls back to "1" and " 2 " becomes "2". The trimmed value both selects the
    // template and is reported to the caller.
    out.resolucao = resolucao.trimmed().isEmpty() ? QStringLiteral("1") : resolucao.trimmed();
    const QString semLinhas = QStringLiteral("O comando SQL do Layout Etiqueta (") + id +
                              QStringLiteral(") não retornou linhas com esses parâmetros.");
    if (layout->modelo()) {
        const labels::ModeloVerificado v = labels::verificarLayoutModelo(layout, idLayout, out.resolucao);
        if (v.modelo.isEmpty()) {
            throw labels::LayoutError(QStringLiteral("Código de resolução da impressora desconhecido: ") +
                                      out.resolucao);
        }
        const QString sql = sqlFixa.isEmpty() ? v.sql : sqlFixa;
        velta::data::Query dados(&db);
        labels::prepararDadosLayout(dados, parametros(sql), sql, idLayout);
        dados.open();
        // The open query itself is handed over, standing on the row to expand, so the programs
        // follow the query's row order.
        for (dados.first(); !dados.eof(); dados.next()) {
            out.programas << labels::expandirLinha(v.modelo, dados);
        }
        dados.close();
    } else {
        // Record-and-field layouts store one program for every resolution.
        const QString sql = sqlFixa.isEmpty() ? layout->sql : sqlFixa;
        const labels::ProgramaRegistroCampo p =
            labels::montarProgramaRegistroCampo(db, *layout, sql, parametros(sql));
        // A filled semLinhas means there is no program to add; the list stays empty and the check
        // below raises the error.
        if (p.semLinhas.isEmpty()) {
            out.programas << p.linhas.join(QStringLiteral("\r\n"));
        }
    }
    // Either branch can arrive here with nothing, so this single test gives both the same message
    // and a returned result holds at least one program.
    if (out.programas.isEmpty()) {
        throw labels::LayoutError(semLinhas);
    }
    return out;
}

// The result leaves through a local because semGravar()'s callback returns nothing. An exception
// raised inside passes through the rollback and reaches the caller unchanged.
ProgramasLayout previaLayoutDaLinha(velta::data::Database& db, double idLayout, double idLinha,
                                    ExemploDaLinha exemplo, const QString& resolucao) {
    using velta::data::Variant;
    ProgramasLayout out;
    semGravar(db, true, [&] {
        labels::TEtiqueta e;
        e.idLinhaProducao = idLinha;
        bool achou = false;
        // Both queries return the same column names, with nulls or constants where a pre-label has
        // no such data, so one reader below serves both. The highest id is taken as the newest
        // row. The left join keeps the row even when the layout id matches nothing.
        const QString sql =
            exemplo == ExemploDaLinha::Caixa
                ? QStringLiteral(
                      "select l.id_lote_entrada, l.numero_caixa, l.sequencial_produto, p.codigo_produto, "
                      "l.peso,\n"
                      "       l.quantidade, l.data_producao, l.data_validade, l.data_impressa, "
                      "l.id_tabela_pcp,\n"
                      "       lp.codigo_empresa, coalesce(x.id_idioma, l.id_idioma) as id_idioma\n"
                      "  from velta_pcp.lote_entrada l\n"
                      "  join velta_ven.produto p on p.sequencial_produto = l.sequencial_produto\n"
                      "  join velta_pcp.linha_producao lp on lp.id_linha_producao = l.id_linha_producao\n"
                      "  left join velta_ven.layout_exp x on x.id_layout_exp = :id_layout\n"
                      " where l.id_linha_producao = :id_linha\n"
                      " order by l.id_lote_entrada desc limit 1")
                : QStringLiteral(
                      "select null as id_lote_entrada, pe.id_pre_etiqueta::text as numero_caixa,\n"
                      "       pe.sequencial_produto, p.codigo_produto, 0 as peso,\n"
                      "       coalesce(pe.quantidade_pecas, 1) as quantidade, pe.data_criacao as "
                      "data_producao,\n"
                      "       null::timestamp as data_validade, pe.data_criacao as data_impressa,\n"
                      "       null as id_tabela_pcp, lp.codigo_empresa, x.id_idioma\n"
                      "  from velta_pcp.pre_etiqueta pe\n"
                      "  join velta_ven.produto p on p.sequencial_produto = pe.sequencial_produto\n"
                      "  join velta_pcp.linha_producao lp on lp.id_linha_producao = pe.id_linha_producao\n"
                      "  left join velta_ven.layout_exp x on x.id_layout_exp = :id_layout\n"
                      " where pe.id_linha_producao = :id_linha\n"
                      " order by pe.id_pre_etiqueta desc limit 1");
        velta::data::withQuery(db, sql,
                               {velta::data::NamedValue{QStringLiteral("id_layout"), Variant(idLayout),
                                                        velta::data::ParamType::Float},
                                velta::data::NamedValue{QStringLiteral("id_linha"), Variant(idLinha),
                                                        velta::data::ParamType::Float}},
                               [&](velta::data::Query& q) {
                                   // Leaving achou false puts off the error until withQuery() has
                                   // finished.
                                   if (q.isEmpty()) {
                                       return;
                                   }
                                   q.first();
                                   achou = true;
                                   auto f = [&](const char* nome) -> velta::data::Field& {
                                       return q.fieldByName(QString::fromLatin1(nome));
                                   };
                                   e.idLoteEntrada = f("id_lote_entrada").value();
                                   e.numeroCaixa = f("numero_caixa").asString();
                                   e.sequencialProduto = f("sequencial_produto").asFloat();
                                   e.codigoProduto = f("codigo_produto").asString();
                                   e.pesoLiquido = f("peso").asFloat();
                                   // The example row carries a single weight, so gross equals net.
                                   e.pesoBruto = e.pesoLiquido;
                                   // The cast drops a fraction: a quantity of 2.7 becomes 2.
                                   e.qtdPC = static_cast<std::int32_t>(f("quantidade").asFloat());
                                   // A null date leaves the label's initial value in place instead
                                   // of being converted.
                                   if (!f("data_producao").isNull()) {
                                       e.dataProducao = f("data_producao").asDateTime();
                                   }
                                   if (!f("data_validade").isNull()) {
                                       e.dataValidade = f("data_validade").asDateTime();
                                   }
                                   if (!f("data_impressa").isNull()) {
                                       e.dataImpressa = f("data_impressa").asDateTime();
                                   }
                                   e.idTabelaPcp = f("id_tabela_pcp").value();
                                   e.codigoEmpresa = f("codigo_empresa").value();
                                   e.idIdioma = f("id_idioma").value();
                               });
        if (!achou) {
            throw labels::LayoutError(
                exemplo == ExemploDaLinha::Caixa
                    ? QStringLiteral("A linha ainda não tem caixas para mostrar no layout.")
                    : QStringLiteral("A linha ainda não tem pré-etiquetas para mostrar no layout."));
        }
        // Called inside the same callback, so the example row and the layout's data query are read
        // within one transaction. The lambda refers to locals and is used only during this call.
        out = expandirLayout(
            db, idLayout,
            [&](const QString& sqlDados) {
                labels::ParametrosContexto ctx{db, e.codigoEmpresa, 0, {}};
                return labels::coletarParametros(ctx, e, sqlDados);
            },
            resolucao);
    });
    return out;
}

// With a transaction already open, only the work since the savepoint is undone and the outer
// transaction stays open for its owner. Otherwise the transaction is begun and ended here.
void semGravar(velta::data::Database& db, bool somenteLeitura, const std::function<void()>& fn) {
    if (db.inTransaction()) {
        db.executeDirect(QStringLiteral("SAVEPOINT velta_previa"));
        try {
            fn();
        } catch (...) {
            // ROLLBACK TO undoes the work but leaves the savepoint defined, hence the RELEASE
            // after it. The order matters: after a failed statement PostgreSQL refuses ordinary
            // commands until the rollback.
            db.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT velta_previa"));
            db.executeDirect(QStringLiteral("RELEASE SAVEPOINT velta_previa"));
            throw;
        }
        // Success leaves the same way as failure, so fn must hand its results over in memory, not
        // in tables.
        db.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT velta_previa"));
        db.executeDirect(QStringLiteral("RELEASE SAVEPOINT velta_previa"));
        return;
    }
    db.startTransaction();
    try {
        if (somenteLeitura) {
            // Set before fn runs, so that a write to an ordinary table fails at once instead of
            // being made and undone. The setting ends with this transaction.
            db.executeDirect(QStringLiteral("SET TRANSACTION READ ONLY"));
        }
        fn();
    } catch (...) {
        db.rollback();
        throw;
    }
    db.rollback();
}

}  // namespace velta::label_preview
