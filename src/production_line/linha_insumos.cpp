#include "production_line/linha_insumos.h"

#include "frame/shared_routines.h"

namespace velta::production_line {

using data::Variant;

namespace {

const QString kIdLinha = QStringLiteral("ID_LINHA_PRODUCAO");

// Accounts of the line's company and of the companies it is a branch of.
const QString kEmpresaOuMatriz = QStringLiteral(
    "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "        OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F\n"
    "                                 WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))");

}  // namespace

InsumosLinha::InsumosLinha(data::Database& db, data::Query& linha) : Q_Insumos(&db), db_(db), linha_(linha) {
    Q_Insumos.setSql(QStringList{
        QStringLiteral(
            "SELECT LC.*, F.NOME DESC_FAMILIA, G.NOME DESC_GRUPO, C.CONTA, C.DESCRICAO DESC_CONTA"),
        QStringLiteral("  FROM VELTA_PCP.LINHA_PRODUCAO_CONTABIL LC"),
        QStringLiteral(" INNER JOIN VELTA_MAT.FAMILIA F ON F.CODIGO_FAMILIA = LC.CODIGO_FAMILIA"),
        QStringLiteral(" INNER JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = LC.CODIGO_FAMILIA"),
        QStringLiteral("                            AND G.CODIGO_GRUPO = LC.CODIGO_GRUPO"),
        QStringLiteral(
            " INNER JOIN VELTA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = LC.CODIGO_CONTA_DEBITO"),
        QStringLiteral(" WHERE LC.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"),
        QStringLiteral(" ORDER BY LC.CODIGO_FAMILIA, LC.CODIGO_GRUPO, LC.CODIGO_CONTA_DEBITO")});
    Upd_Insumos.insertSql = QStringList{
        QStringLiteral("INSERT INTO VELTA_PCP.LINHA_PRODUCAO_CONTABIL"),
        QStringLiteral("  (ID_LINHA_PRODUCAO_CONTABIL, CODIGO_FAMILIA, CODIGO_GRUPO, ID_LINHA_PRODUCAO,"),
        QStringLiteral("   CODIGO_CONTA_DEBITO)"),
        QStringLiteral(
            "VALUES (:ID_LINHA_PRODUCAO_CONTABIL, :CODIGO_FAMILIA, :CODIGO_GRUPO, :ID_LINHA_PRODUCAO,"),
        QStringLiteral("        :CODIGO_CONTA_DEBITO)")};
    Upd_Insumos.modifySql = QStringList{
        QStringLiteral("UPDATE VELTA_PCP.LINHA_PRODUCAO_CONTABIL SET"),
        QStringLiteral("  CODIGO_FAMILIA = :CODIGO_FAMILIA, CODIGO_GRUPO = :CODIGO_GRUPO,"),
        QStringLiteral(
            "  ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO, CODIGO_CONTA_DEBITO = :CODIGO_CONTA_DEBITO"),
        QStringLiteral("WHERE ID_LINHA_PRODUCAO_CONTABIL = :OLD_ID_LINHA_PRODUCAO_CONTABIL")};
    Upd_Insumos.deleteSql =
        QStringList{QStringLiteral("DELETE FROM VELTA_PCP.LINHA_PRODUCAO_CONTABIL"),
                    QStringLiteral("WHERE ID_LINHA_PRODUCAO_CONTABIL = :OLD_ID_LINHA_PRODUCAO_CONTABIL")};
    Q_Insumos.setCachedUpdates(true);
    Q_Insumos.setUpdateObject(&Upd_Insumos);
    Q_Insumos.afterInsert = [this](data::Query&) { Q_InsumosAfterInsert(); };
    Q_Insumos.beforePost = [this](data::Query&) { Q_InsumosBeforePost(); };
}

InsumosLinha::~InsumosLinha() {
    Q_Insumos.afterInsert = nullptr;
    Q_Insumos.beforePost = nullptr;
}

void InsumosLinha::abrir() {
    Q_Insumos.close();
    Q_Insumos.param(kIdLinha).setValue(linha_.fieldByName(kIdLinha).value());
    Q_Insumos.open();
}

void InsumosLinha::Q_InsumosAfterInsert() {
    Q_Insumos.fieldByName(QStringLiteral("id_linha_producao_contabil"))
        .setValue(frame::ProximaSequencia(db_, QStringLiteral("velta_pcp.sq_linha_producao_contabil")));
    Q_Insumos.fieldByName(QStringLiteral("id_linha_producao")).setValue(linha_.fieldByName(kIdLinha).value());
}

void InsumosLinha::Q_InsumosBeforePost() {
    const data::Field& grupo = Q_Insumos.fieldByName(QStringLiteral("codigo_grupo"));
    const data::Field& familia = Q_Insumos.fieldByName(QStringLiteral("codigo_familia"));
    if (grupo.isNull()) {
        recusar(avisador, {tr("É obrigatório informar o grupo! Por favor verifique!"), FormaAviso::Erro, {}});
    }
    if (familia.isNull()) {
        recusar(avisador,
                {tr("É obrigatório informar a família! Por favor verifique!"), FormaAviso::Erro, {}});
    }
    if (Q_Insumos.fieldByName(QStringLiteral("codigo_conta_debito")).isNull()) {
        recusar(avisador, {tr("É obrigatório informar a conta contábil de débito! Por favor verifique!"),
                           FormaAviso::Erro,
                           {}});
    }
    const Variant ativo = data::queryValue(db_,
                                           QStringLiteral("select ativo from velta_mat.grupo\n"
                                                          " where codigo_grupo = :codigo_grupo\n"
                                                          "   and codigo_familia = :codigo_familia"),
                                           {{QStringLiteral("codigo_grupo"), grupo.value()},
                                            {QStringLiteral("codigo_familia"), familia.value()}});
    if (ativo.isNull() || ativo.toFloat() == 0) {
        recusar(avisador, {tr("Atenção! O grupo informado não está ativo! Por favor verifique!"),
                           FormaAviso::Erro, QStringLiteral("CODIGO_FAMILIA")});
    }
}

Pesquisa InsumosLinha::pesquisaFamilia() const {
    return {QStringLiteral("select codigo_familia \"Código família\", nome \"Descrição\"\n"
                           "  from velta_mat.familia\n"
                           " order by codigo_familia, nome"),
            {},
            1,
            2,
            1};
}

std::optional<Recusa> InsumosLinha::familiaExit() {
    data::Field& familia = Q_Insumos.fieldByName(QStringLiteral("CODIGO_FAMILIA"));
    data::Field& descricao = Q_Insumos.fieldByName(QStringLiteral("DESC_FAMILIA"));
    if (familia.isNull()) {
        descricao.setNull();
        return std::nullopt;
    }
    const Variant nome = frame::BuscaValor(db_, QStringLiteral("velta_mat.familia"), QStringLiteral("nome"),
                                           QStringLiteral("codigo_familia"), QString(), familia.value());
    if (nome.isNull()) {
        familia.setNull();
        descricao.setNull();
        return Recusa{tr("Família não está cadastrada."), FormaAviso::Aviso,
                      QStringLiteral("CODIGO_FAMILIA")};
    }
    descricao.setValue(nome);
    return std::nullopt;
}

std::optional<Pesquisa> InsumosLinha::pesquisaGrupo() {
    const data::Field& familia = Q_Insumos.fieldByName(QStringLiteral("CODIGO_FAMILIA"));
    if (familia.isNull()) {
        return std::nullopt;
    }
    return Pesquisa{QStringLiteral("select g.codigo_grupo \"Código Grupo\", g.nome \"Descrição\"\n"
                                   "  from velta_mat.grupo g\n"
                                   " where g.codigo_familia = :codigo_familia\n"
                                   "   and g.ativo = 1\n"
                                   "   and not exists (select 1 from VELTA_PCP.LINHA_PRODUCAO_CONTABIL lc\n"
                                   "                    where lc.id_linha_producao = :id_linha_producao\n"
                                   "                      and lc.codigo_familia = g.codigo_familia\n"
                                   "                      and lc.codigo_grupo = g.codigo_grupo)\n"
                                   " order by g.nome"),
                    {{QStringLiteral("codigo_familia"), familia.value()},
                     {QStringLiteral("id_linha_producao"), linha_.fieldByName(kIdLinha).value()}},
                    1,
                    2,
                    1};
}

std::optional<Recusa> InsumosLinha::grupoExit() {
    const data::Field& familia = Q_Insumos.fieldByName(QStringLiteral("CODIGO_FAMILIA"));
    data::Field& grupo = Q_Insumos.fieldByName(QStringLiteral("CODIGO_GRUPO"));
    data::Field& descricao = Q_Insumos.fieldByName(QStringLiteral("DESC_GRUPO"));
    if (familia.isNull() || grupo.isNull()) {
        grupo.setNull();
        descricao.setNull();
        return std::nullopt;
    }
    const Variant nome = data::queryValue(db_,
                                          QStringLiteral("select g.nome from velta_mat.grupo g\n"
                                                         " where g.codigo_grupo = :codigo_grupo\n"
                                                         "   and g.codigo_familia = :codigo_familia\n"
                                                         "   and g.ativo = 1"),
                                          {{QStringLiteral("codigo_grupo"), grupo.value()},
                                           {QStringLiteral("codigo_familia"), familia.value()}});
    if (nome.isNull()) {
        grupo.setNull();
        descricao.setNull();
        return Recusa{tr("Grupo não está cadastrado ou não está ativo."), FormaAviso::Aviso,
                      QStringLiteral("CODIGO_GRUPO")};
    }
    descricao.setValue(nome);
    return std::nullopt;
}

Pesquisa InsumosLinha::pesquisaDebito() const {
    return {
        QStringLiteral(
            "SELECT C.CODIGO_CONTA_CONTABIL \"Código\", C.CONTA \"Conta\", C.DESCRICAO \"Descrição\",\n"
            "       C.CODIGO_EMPRESA \"Empresa\"\n"
            "  FROM VELTA_FIS.CONTA_CONTABIL C\n"
            " WHERE C.ATIVA = 1\n") +
            kEmpresaOuMatriz,
        {{QStringLiteral("CODIGO_EMPRESA"), linha_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()}},
        1,
        2,
        1};
}

void InsumosLinha::escolheDebito(const Variant& chave) {
    if (chave.isNull()) {
        return;
    }
    Q_Insumos.fieldByName(QStringLiteral("CODIGO_CONTA_DEBITO")).setValue(chave);
    Q_Insumos.fieldByName(QStringLiteral("CONTA"))
        .setValue(frame::BuscaValor(db_, QStringLiteral("VELTA_FIS.CONTA_CONTABIL"), QStringLiteral("CONTA"),
                                    QStringLiteral("CODIGO_CONTA_CONTABIL"), QString(), chave));
}

std::optional<Recusa> InsumosLinha::debitoExit() {
    data::Field& conta = Q_Insumos.fieldByName(QStringLiteral("CONTA"));
    data::Field& chave = Q_Insumos.fieldByName(QStringLiteral("CODIGO_CONTA_DEBITO"));
    data::Field& descricao = Q_Insumos.fieldByName(QStringLiteral("DESC_CONTA"));
    if (textoCampo(conta).isEmpty()) {
        chave.setNull();
        descricao.setNull();
        conta.setNull();
        return std::nullopt;
    }
    bool achou = false;
    data::withQuery(
        db_,
        QStringLiteral("SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, C.DESCRICAO\n"
                       "  FROM VELTA_FIS.CONTA_CONTABIL C\n"
                       " WHERE C.CONTA = :CONTA\n"
                       "   AND C.ATIVA = 1\n") +
            kEmpresaOuMatriz,
        {{QStringLiteral("CONTA"), conta.asString(), data::ParamType::Text},
         {QStringLiteral("CODIGO_EMPRESA"), linha_.fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()}},
        [&](data::Query& q) {
            if (q.isEmpty()) {
                return;
            }
            achou = true;
            descricao.setValue(q.field(2).value());
            chave.setValue(q.field(0).value());
        });
    if (!achou) {
        chave.setNull();
        descricao.setNull();
        return Recusa{tr("Conta Contabil não está ativa ou não está cadastrada."), FormaAviso::Aviso,
                      QStringLiteral("CONTA")};
    }
    return std::nullopt;
}

}  // namespace velta::production_line
