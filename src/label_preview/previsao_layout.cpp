#include "label_preview/previsao_layout.h"

#include "data/database.h"
#include "data/query.h"
#include "labels/layout_exp.h"
#include "labels/layout_registro_campo.h"
#include "labels/number_format.h"

namespace velta::label_preview {

ProgramasLayout expandirLayout(velta::data::Database& db, double idLayout,
                               const ParametrosDoLayout& parametros, const QString& resolucao,
                               const QString& sqlFixa) {
    const std::optional<labels::LayoutEtiqueta> layout = labels::lerLayout(db, idLayout);
    const QString id = labels::decimalPlano(idLayout);
    if (!layout) {
        throw labels::LayoutError(QStringLiteral("Layout Etiqueta (") + id +
                                  QStringLiteral(") não localizado. Por favor verifique."));
    }
    if (!layout->ativo.isNull() && layout->ativo.toFloat() == 0) {
        throw labels::LayoutError(QStringLiteral("O Layout Informado(") + id +
                                  QStringLiteral(") encontra-se inativo! Por favor, verifique!"));
    }
    ProgramasLayout out;
    out.descricao = layout->descricao;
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
        for (dados.first(); !dados.eof(); dados.next()) {
            out.programas << labels::expandirLinha(v.modelo, dados);
        }
        dados.close();
    } else {
        // Record-and-field layouts store one program for every resolution.
        const QString sql = sqlFixa.isEmpty() ? layout->sql : sqlFixa;
        const labels::ProgramaRegistroCampo p =
            labels::montarProgramaRegistroCampo(db, *layout, sql, parametros(sql));
        if (p.semLinhas.isEmpty()) {
            out.programas << p.linhas.join(QStringLiteral("\r\n"));
        }
    }
    if (out.programas.isEmpty()) {
        throw labels::LayoutError(semLinhas);
    }
    return out;
}

void semGravar(velta::data::Database& db, bool somenteLeitura, const std::function<void()>& fn) {
    if (db.inTransaction()) {
        db.executeDirect(QStringLiteral("SAVEPOINT velta_previa"));
        try {
            fn();
        } catch (...) {
            db.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT velta_previa"));
            db.executeDirect(QStringLiteral("RELEASE SAVEPOINT velta_previa"));
            throw;
        }
        db.executeDirect(QStringLiteral("ROLLBACK TO SAVEPOINT velta_previa"));
        db.executeDirect(QStringLiteral("RELEASE SAVEPOINT velta_previa"));
        return;
    }
    db.startTransaction();
    try {
        if (somenteLeitura) {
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
